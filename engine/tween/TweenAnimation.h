// A tween set up in scene data: what it animates, duration, ease, loops and an id. The tween is built
// when the object is created and targets the object, so Play/Restart here (or by id) reach it.
// With auto-kill on (the default) a finished tween is gone and a later restart does nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, ShakePosition };

class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::Move;
    Vector3 endValue;
    float duration = 1;
    float delay = 0;
    Ease easeType = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;  // "animationId" in scene data, where "id" names the component
    bool autoPlay = true;
    bool autoKill = true;
    bool isRelative = false;
    bool isFrom = false;
    bool isIndependentUpdate = false;
    float shakeStrength = 0.3f;  // ShakePosition: largest offset, fading to nothing

    void Awake() override;
    void OnDestroy() override;

    // Plays the tweens that target this object.
    void Play();
    // Restarts the tweens that target this object (with the given id, when not empty).
    void Restart(const std::string& restartId = {});
    void Pause();
    Tween GetTween() const { return tween_; }

    static void Reflect(Reflector<TweenAnimation>& r);

private:
    Tween tween_;
};

void RegisterTweenTypes();

}  // namespace engine
