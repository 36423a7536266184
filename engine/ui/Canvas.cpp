/*
 * Converts between screen pixels and canvas units, and keeps the world's CanvasList up to date as
 * canvases are enabled and disabled. Size and the root layout both derive from ScaleFactorFor,
 * which replaces unusable settings or screen sizes with fallbacks so that the factor stays
 * positive.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        float k = detail::Finite(scaleFactor, 1);
        return k > 0 ? k : 1.0f;
    }
    Vector2 ref = referenceResolution;
    if (!(std::isfinite(ref.x) && std::isfinite(ref.y) && ref.x > 0 && ref.y > 0)) ref = REFERENCE_RESOLUTION;
    // A screen without area, such as a width of 0, gives 1, as a ratio of 0 would break the
    // division in Size and the logarithm below.
    if (!(std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x > 0 && screen.y > 0)) return 1.0f;
    float rx = screen.x / ref.x, ry = screen.y / ref.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(rx, ry);
    float match = detail::Unit(matchWidthOrHeight, 0.5f);
    // Averages the ratios as powers of two: 1 and 4 with match 0.5 give 2, where a plain average
    // would give 2.5.
    return std::exp2(std::log2(rx) * (1 - match) + std::log2(ry) * match);
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(ScreenSize());
}

Vector2 Canvas::Size() const {
    Vector2 screen = ScreenSize();
    float k = ScaleFactorFor(screen);
    return {std::max(0.0f, screen.x) / k, std::max(0.0f, screen.y) / k};
}

RectLayout Canvas::RootLayout() const {
    return RectLayout::Root(Size());
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform ? transform->GetParent() : nullptr; t; t = t->GetParent())
        if (t->gameObject && t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

namespace {

std::uint64_t NextCreationOrder() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1);
}

}  // namespace

Canvas::Canvas() : creationOrder_(NextCreationOrder()) {}

void Canvas::OnEnable() {
    // Called only for its effect of making sure the system exists.
    EventSystem::Current();
    if (World* w = World::Current()) w->GetSystem<CanvasList>().Add(this);
}

void Canvas::OnDisable() {
    // Looks the list up without requiring it: with no world or no list there is nothing to leave.
    if (World* w = World::Current())
        if (auto* list = w->FindSystem<CanvasList>()) list->Remove(this);
}

void Canvas::Reflect(Reflector<Canvas>& r) {
    r.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace engine::ui
