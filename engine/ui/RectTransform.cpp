/*
 * Answers layout questions for a single rect on demand. Layout climbs to the root canvas, then
 * steps back down through RectLayout::Child; CanvasRect and ScreenRect build on its result.
 * Nothing is cached, so each query walks the hierarchy again and reflects the current field
 * values.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

UiRect RectTransform::GetRect() const {
    RectLayout l = RectLayout::Child(RectLayout{}, *this);
    Vector2 at{l.rect.x + pivot.x * l.rect.width, l.rect.y + pivot.y * l.rect.height};
    return {l.rect.x - at.x, l.rect.y - at.y, l.rect.width, l.rect.height};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas: each one found replaces the last, so nested
    // canvases resolve to the outermost.
    for (const Transform* t = this; t; t = t->GetParent())
        if (auto* c = t->gameObject ? t->gameObject->GetComponent<Canvas>() : nullptr) found = c;
    return found;
}

RectLayout RectTransform::Layout() const {
    Canvas* canvas = RootCanvas();
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->GetParent()) {
        // The canvas's own transform is left out because RootLayout already stands for it; asked
        // of the canvas itself, the chain is empty and that layout is the answer.
        if (canvas && t == canvas->transform) break;
        chain.push_back(t);
    }
    RectLayout l = canvas ? canvas->RootLayout() : RectLayout::Root({0, 0});
    // The chain was gathered child first, but each step needs its parent's layout, so it is
    // applied in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        l = RectLayout::Child(l, **it);
    return l;
}

UiRect RectTransform::CanvasRect() const {
    return Layout().CanvasRect();
}

UiRect RectTransform::ScreenRect() const {
    UiRect r = CanvasRect();
    Canvas* canvas = RootCanvas();
    // Canvas units to pixels: at factor 1.5, {24, 196, 200, 80} becomes {36, 294, 300, 120}.
    float k = canvas ? canvas->ScaleFactor() : 1.0f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine::ui
