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
    engine::Ref<engine::MeshRenderer> image;
    engine::Ease scaleEase = engine::Ease::OutQuad;
    engine::Ref<engine::Collider> collider;
    engine::Ref<Crowd> car;

    Crowd* Car() const { return car.Get(); }

    void Awake() override;
    void Init(Crowd* crowd, engine::Color color);
    void Activate();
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
