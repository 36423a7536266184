// Registers SplashScreen and SplashSequence with the engine's type registry, so the splash scene
// file can name them. Safe to call more than once.
#pragma once

namespace Brisko {
void RegisterSplashComponents();
}
