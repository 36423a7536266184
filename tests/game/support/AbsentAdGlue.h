// The game tests play "GamePlay" without the ad glue, which lives in its own library: the scene's
// glue objects load as inert components, and FakeAdGlue stands in where a test needs ads. A binary
// that registers the real glue first keeps it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace gametest {

template <int N>
class AbsentGlue : public engine::Component {};

inline void RegisterAbsentAdGlue() {
    using engine::Registry;
    if (!Registry::Find("ADS_Manager")) Registry::RegisterComponent<AbsentGlue<0>>("ADS_Manager");
    if (!Registry::Find("Halcyra_ADS_Manager"))
        Registry::RegisterComponent<AbsentGlue<1>>("Halcyra_ADS_Manager");
    if (!Registry::Find("FB_init_SDK")) Registry::RegisterComponent<AbsentGlue<2>>("FB_init_SDK");
}

}  // namespace gametest
