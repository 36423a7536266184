// A popup whose root is the game controller's refill-lives object.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace trailtown {

class BasePopup : public engine::Component {
public:
    void Start() override = 0;
    void Update() override = 0;
    virtual void InitView() = 0;
    virtual void ShowView();
    virtual void ShowView(const std::string& content);
    virtual void HideView();
};

}  // namespace trailtown
