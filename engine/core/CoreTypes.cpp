/*
 * Ties the Transform class to the name "Transform" in the registry.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterCoreTypes() {
    Registry::RegisterComponent<Transform>("Transform");
}

}  // namespace engine
