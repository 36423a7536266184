// A view that fades in and out through its canvas group; what it shows is up to the derived view.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace trailtown {

class BaseView : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.1f;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool isShow = false;

    void Start() override = 0;
    void Update() override = 0;
    virtual void InitView() = 0;
    virtual void ShowView();
    virtual void ShowView(const std::string& content);
    virtual void HideView();
};

}  // namespace trailtown
