#include "app/TypeRegistration.h"

#include "engine/core/CoreTypes.h"

namespace trailtown {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
}

}  // namespace trailtown
