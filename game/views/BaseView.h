// A view that fades in and out through its canvas group; what it shows is up to the derived view.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace trailtown {

class BaseView : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.1f;

    // Wiring.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // State: true once a fade in has finished, false once a fade out has.
    bool isShow = false;

    void Start() override = 0;
    void Update() override = 0;
    // Fills the view from the current state.
    virtual void InitView() = 0;
    // Fades in from transparent over FADE_SECONDS, then takes input.
    virtual void ShowView();
    // As ShowView(); the content is not shown.
    virtual void ShowView(const std::string& content);
    // Fades out over FADE_SECONDS, then lets input through.
    virtual void HideView();
};

}  // namespace trailtown
