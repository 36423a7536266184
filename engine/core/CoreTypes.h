// Registers the engine core's own component types (Transform) with the registry.
#pragma once

namespace engine {
void RegisterCoreTypes();
}
