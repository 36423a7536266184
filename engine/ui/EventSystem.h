// The UI's pointer pass, run once a frame by the world after Update and routines (FrameUpdate):
// finds the top-most raycast target under the pointer (canvas sorting order, then hierarchy order,
// later siblings on top; CanvasGroups that do not block are skipped), hands presses and releases to
// the Button above that target, and fires clicks. It reads Input and changes nothing there: game code
// still sees every press, and asks IsPointerOverUi() to tell a UI press from a board press.
// Made on first use (any enabled Canvas asks for it); owned by the world.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class Button;
class Graphic;

class EventSystem : public EngineSystem {
public:
    // The running world's pass; null without a world.
    static EventSystem* Current();

    // Whether the pointer is over a raycast target right now (current input and layout), so it answers
    // correctly from any Update, before or after this frame's pass.
    bool IsPointerOverUi() const;
    // The top-most raycast target under a point in screen pixels, or null.
    Graphic* Raycast(Vector2 pixel) const;
    // The button a press started on and still holds, or null.
    Button* PressedButton() const;
    Button* HoveredButton() const;

    void FrameUpdate() override;
    void OnSceneUnloading() override;

private:
    void SetHovered(Button* b);
    void SetPressed(Button* b);

    World* world_ = World::Current();
    Ref<Button> hovered_;
    Ref<Button> pressed_;
};

// The running world's EventSystem::IsPointerOverUi(); false without a world.
bool IsPointerOverUi();

}  // namespace engine::ui
