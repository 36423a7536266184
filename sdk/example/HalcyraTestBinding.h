// The test scene's button bindings: on a Button's object, adds a click listener that runs one of
// HalcyraTestScript's operations by name (with stageNum for the stage events). A binding to an
// operation that does not exist, or without a button or a target, is an error line at creation.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace Brisko {

class HalcyraTestScript;

class HalcyraTestBinding : public engine::Component {
public:
    engine::Ref<HalcyraTestScript> target;
    std::string operation;
    int stageNum = 1;

    // Whether creation found everything it needed and added the listener.
    bool IsBound() const { return bound_; }

    void Awake() override;

    static void Reflect(engine::Reflector<HalcyraTestBinding>& r);

private:
    void OnClick();
    bool bound_ = false;
};

}  // namespace Brisko
