// Registers the test scene's components (HalcyraTestScript, HalcyraTestBinding, Rotate) with the
// engine's type registry, so the scene file can name them. Safe to call more than once.
#pragma once

namespace Brisko {
void RegisterExampleComponents();
}
