/*
 * Pairs each component class with a string name, which must match what the splash scene file uses.
 */
#include "sdk/splash/SplashTypes.h"

#include "engine/core/Reflection.h"
#include "sdk/splash/SplashScreen.h"
#include "sdk/splash/SplashSequence.h"

namespace Brisko {

void RegisterSplashComponents() {
    engine::Registry::RegisterComponent<SplashScreen>("SplashScreen");
    engine::Registry::RegisterComponent<SplashSequence>("SplashSequence");
}

}  // namespace Brisko
