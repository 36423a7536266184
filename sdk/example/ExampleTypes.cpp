/*
 * Ties each test component's class to the name by which scene data refers to it, so changing a
 * string here breaks scenes that use it.
 */
#include "sdk/example/ExampleTypes.h"

#include "engine/core/Reflection.h"
#include "sdk/example/HalcyraTestBinding.h"
#include "sdk/example/HalcyraTestScript.h"
#include "sdk/example/Rotate.h"

namespace Brisko {

void RegisterExampleComponents() {
    engine::Registry::RegisterComponent<HalcyraTestScript>("HalcyraTestScript");
    engine::Registry::RegisterComponent<HalcyraTestBinding>("HalcyraTestBinding");
    engine::Registry::RegisterComponent<Rotate>("Rotate");
}

}  // namespace Brisko
