// Registers CPButton (and the VideoPlayer it drives) with the engine's type registry, so scene files
// can name them. Safe to call more than once.
#pragma once

namespace Brisko {
void RegisterCrossPromoComponents();
}
