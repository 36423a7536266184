// Swings its object about the vertical axis between -60 and +60 degrees, one full swing every 2 pi
// seconds of time since the scene loaded.
#pragma once

#include "engine/core/Component.h"

namespace Brisko {

class Rotate : public engine::Component {
public:
    void Update() override;
};

}  // namespace Brisko
