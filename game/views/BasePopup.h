// A popup whose root is the game controller's refill-lives object.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace trailtown {

class BasePopup : public engine::Component {
public:
    void Start() override = 0;
    void Update() override = 0;
    // Fills the popup from the current state; each time it is shown.
    virtual void InitView() = 0;
    // Activates the game controller's refill-lives object, with a click when that changes anything.
    virtual void ShowView();
    // As ShowView(); the content is not shown.
    virtual void ShowView(const std::string& content);
    // Deactivates that object; an already closed popup is closed without a click.
    virtual void HideView();
};

}  // namespace trailtown
