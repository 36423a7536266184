#include "platform/attribution/AttributionHost.h"

#include "engine/core/Reflection.h"

namespace platform::attribution {

void RegisterAttributionComponents() {
    engine::Registry::RegisterComponent<AttributionHost>("AttributionHost");
}

}  // namespace platform::attribution
