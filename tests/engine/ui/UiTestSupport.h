// Shared fixture for the UI tests: a hand-driven world on a 720x1280 screen, helpers that build
// canvases and rects, and scripted pointer frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::ui {

// Drives a UI world by hand, one scripted pointer frame at a time. A test builds a canvas, hangs
// nodes, images and buttons under it from placements, then plays pointer steps. Each step becomes
// an input frame that is installed before the world advances by 0.02 s, so the UI sees the pointer
// of that same step. Screen size and input are static state outside the fixture, and are therefore
// set on both sides of a test. The rect printer and comparison serve the assertions.
inline void PrintTo(const UiRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace engine::ui

namespace uitest {

using namespace engine;
using namespace engine::ui;
// engine::Image (render's pixel image) may be visible too: here Image means the UI component.
using Image = engine::ui::Image;

// The four values are compared separately and a difference equal to the tolerance still passes:
// against 10, 10.005 is near and 10.02 is not. A NaN makes its comparison false, so it is reported
// as a failure.
inline ::testing::AssertionResult Near(const UiRect& a, const UiRect& e, float tolerance = 0.01f) {
    if (std::abs(a.x - e.x) <= tolerance && std::abs(a.y - e.y) <= tolerance &&
        std::abs(a.width - e.width) <= tolerance && std::abs(a.height - e.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "} is not {" << e.x << ", "
           << e.y << ", " << e.width << ", " << e.height << "}";
}

// How one rect is placed; plain makes a plain Transform instead (a grouping object).
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
    Vector3 scale{1, 1, 1};
    // MakeNode then ignores the anchors, pivot, position and size; scale still applies.
    bool plain = false;
};

inline Placement Centered(Vector2 size, Vector2 position = {0, 0}) {
    Placement s;
    s.size = size;
    s.position = position;
    return s;
}
// Replaces the scale and does not multiply it: scaling by 2 and then by 3 gives 3. The placement
// is taken by value, so the caller's own stays as it was.
inline Placement Scaled(Placement s, float k) {
    s.scale = {k, k, 1};
    return s;
}
// The size has to be zeroed here, or the default 100x100 would be handed on as sizeDelta on top of
// the spread anchors.
inline Placement Filling() {
    Placement s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.size = {0, 0};
    return s;
}

// One frame of pointer input at a pixel position.
struct PointerStep {
    float x, y;
    bool pressed = false, held = false, released = false;
};
inline PointerStep Press(float x, float y) {
    return {x, y, true, true, false};
}
inline PointerStep Hold(float x, float y) {
    return {x, y, false, true, false};
}
inline PointerStep Release(float x, float y) {
    return {x, y, false, false, true};
}
inline PointerStep Hover(float x, float y) {
    return {x, y, false, false, false};
}
// Held stays false although both edges are set: the pointer went down and up between two frames,
// so no frame saw it resting down.
inline PointerStep TapInOneFrame(float x, float y) {
    return {x, y, true, false, true};
}

class UiTest : public coretest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterUiTypes();
        Screen::SetSize(720, 1280);
        Input::Reset();
    }
    // Undoes SetUp in reverse, before the base fixture goes. Without it a pointer left down or a
    // resized screen would carry over into the next test.
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(720, 1280);
        WorldTest::TearDown();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = W().CreateObject(name, std::make_unique<RectTransform>());
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // The parent may be any component, since only its transform is used. For a plain placement t
    // stays null and CreateObject is left to supply the transform.
    GameObject* MakeNode(const std::string& name, Component* parent, const Placement& s) {
        std::unique_ptr<Transform> t;
        if (!s.plain) {
            auto rt = std::make_unique<RectTransform>();
            rt->anchorMin = s.anchorMin;
            rt->anchorMax = s.anchorMax;
            rt->pivot = s.pivot;
            rt->anchoredPosition = s.position;
            rt->sizeDelta = s.size;
            t = std::move(rt);
        }
        GameObject* go = W().CreateObject(name, std::move(t));
        go->transform->SetParent(parent->transform, false);
        go->transform->SetLocalScale(s.scale);
        return go;
    }
    Image* MakeImage(const std::string& name, Component* parent, const Placement& s,
                     Color color = Color::White()) {
        auto* image = MakeNode(name, parent, s)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // An image with a button and a click counter.
    Button* MakeButton(const std::string& name, Component* parent, const Placement& s, int* clicks) {
        Image* image = MakeImage(name, parent, s);
        auto* b = image->gameObject->AddComponent<Button>();
        // The lambda keeps the pointer itself, so the counter must live as long as the button can
        // be clicked. Null means the clicks are not counted.
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    void Frame(const PointerStep& p) {
        InputFrame f;
        f.deltaTime = 0.02f;
        f.pointerX = p.x;
        f.pointerY = p.y;
        f.pointerPressed = p.pressed;
        f.pointerHeld = p.held;
        f.pointerReleased = p.released;
        Input::SetFrame(f);
        // The same 0.02 s goes to the input frame and to the world, so both agree on how much time
        // passed.
        Step(0.02f);
    }
    void Frames(const std::vector<PointerStep>& steps) {
        for (const PointerStep& p : steps)
            Frame(p);
    }
    // Three frames, 0.06 s in all, at one spot.
    void Tap(float x, float y) { Frames({Press(x, y), Hold(x, y), Release(x, y)}); }
};

}  // namespace uitest
