// The coloured disc under a crowd, made by the crowd when it starts. The "image" is a flat disc on the
// ground whose own material takes the crowd's colour; Activate pulses it, Deactivate hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace trailtown {

class Crowd;

class StartMarker : public engine::Component {
public:
    // Wiring.
    engine::Ref<engine::MeshRenderer> image;

    // Tunables.
    engine::Ease scaleEase = engine::Ease::OutQuad;

    // State: its own collider and the crowd it belongs to.
    engine::Ref<engine::Collider> collider;
    engine::Ref<Crowd> car;

    // The crowd it belongs to; null before Init.
    Crowd* Car() const { return car.Get(); }

    // Finds its own collider.
    void Awake() override;
    // The crowd's Start: binds the marker to the crowd, colours the disc, and leaves it untouchable.
    void Init(Crowd* crowd, engine::Color color);
    // Starts the pulse (a running one starts over) and makes the marker touchable.
    void Activate();
    // Stops the pulse, hides the disc and makes the marker untouchable.
    void Deactivate();

    static void Reflect(engine::Reflector<StartMarker>& r) {
        r.Field("image", &StartMarker::image).Field("scaleEase", &StartMarker::scaleEase);
    }

private:
    engine::Tween Fade(float alpha, float duration);
    bool ImageTweening() const;
    // The pulse's fade-out, scale and blink: the tweens that run on the image.
    engine::Tween imageTweens_[3];
};

}  // namespace trailtown
