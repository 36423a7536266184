/*
 * Fades a canvas group in or out and switches its input flags and isShow only when the fade
 * completes. Without a canvas group both calls do nothing.
 */
#include "game/views/BaseView.h"

#include "engine/tween/Ease.h"
#include "engine/ui/UiFade.h"

namespace trailtown {

void BaseView::ShowView() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    engine::Ref<BaseView> self = this;
    engine::ui::FadeTo(canvasGroup.Get(), 1, FADE_SECONDS).SetEase(engine::Ease::Linear).OnComplete([self] {
        // The callback runs after ShowView() has returned, so both references are tested again.
        if (!self || !self->canvasGroup) return;
        self->canvasGroup->alpha = 1;
        self->canvasGroup->interactable = true;
        self->canvasGroup->blocksRaycasts = true;
        self->isShow = true;
    });
}

void BaseView::ShowView(const std::string&) {
    ShowView();
}

void BaseView::HideView() {
    if (!canvasGroup) return;
    engine::Ref<BaseView> self = this;
    // The input flags keep their values until the callback, so the view can still take clicks
    // while it fades.
    engine::ui::FadeTo(canvasGroup.Get(), 0, FADE_SECONDS).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self || !self->canvasGroup) return;
        self->canvasGroup->alpha = 0;
        self->canvasGroup->interactable = false;
        self->canvasGroup->blocksRaycasts = false;
        self->isShow = false;
    });
}

}  // namespace trailtown
