// The undo control: when a crowd ends a trail that never found its parking it waits a second, slides
// a little to the left, doubles in size and flashes its white overlay once a second until reset.
// On the HUD the control's world plane is its anchored position, canvasUnitsPerWorldUnit canvas units
// to a world unit, so the slide reads the same as on a camera-space canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace trailtown {

class UndoButton : public engine::Component {
public:
    static constexpr float SLIDE = 0.3f;

    // Wiring.
    engine::Ref<engine::ui::Image> whiteImage;

    // Tunables.
    engine::Ease flickEase = engine::Ease::InOutBack;
    float canvasUnitsPerWorldUnit = 100;

    // State: where and how large it starts.
    engine::Vector2 initialPosition;
    engine::Vector3 initialScale{1, 1, 1};

    // Notes the start, listens to the crowds' trail ends and wires its own button to Back() with a click.
    void Start() override;
    // Stops listening.
    void OnDestroy() override;

    // Crowd::EndOfTrailEvent: a trail that found no parking starts the call for attention (anew).
    void Flick(bool parkingFound);
    // Calm again, where it started.
    void Back();

    // x and y of the world position (see the banner for a control on the HUD).
    engine::Vector2 WorldPosition() const;
    void SetWorldPosition(engine::Vector2 position);

    static void Reflect(engine::Reflector<UndoButton>& r);

private:
    void OnPressed();
    void MoveAndGrow();
    void FlashOnce();
};

}  // namespace trailtown
