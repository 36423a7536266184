/*
 * Builds one tween from a component's fields and lets the component control it. Awake picks the
 * factory by animationType, stores the common settings on the handle, and finally applies From and
 * the paused start. Play, Pause and Restart search by game object, so they also reach other tweens
 * that target it, whereas OnDestroy kills just tween_. RegisterTweenTypes makes the enums and the
 * component known to the Registry.
 */
#include "engine/tween/TweenAnimation.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/EaseName.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::Reflect(Reflector<TweenAnimation>& r) {
    r.Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("easeType", &TweenAnimation::easeType)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("id", &TweenAnimation::id)
        // Scene files keep a component's "id" for references to it, so data names the tween's id here.
        .Field("animationId", &TweenAnimation::id)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isFrom", &TweenAnimation::isFrom)
        .Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate)
        .Field("shakeStrength", &TweenAnimation::shakeStrength);
}

void TweenAnimation::Awake() {
    Transform* t = transform;
    switch (animationType) {
        case TweenAnimationType::Move:
            tween_ = Tweens::Move(t, endValue, duration);
            break;
        case TweenAnimationType::LocalMove:
            tween_ = Tweens::LocalMove(t, endValue, duration);
            break;
        case TweenAnimationType::Rotate:
            tween_ = Tweens::Rotate(t, endValue, duration);
            break;
        case TweenAnimationType::LocalRotate:
            tween_ = Tweens::LocalRotate(t, endValue, duration);
            break;
        case TweenAnimationType::Scale:
            tween_ = Tweens::Scale(t, endValue, duration);
            break;
        case TweenAnimationType::ShakePosition: {
            // Random offsets around the rest position that die away; ends exactly at rest.
            auto rest = std::make_shared<Vector3>();
            // Both callbacks share `rest`, which is why it can be filled in after they are built.
            // strength is a copy, so later changes to shakeStrength do not reach the running
            // tween.
            float strength = shakeStrength;
            tween_ =
                Tweens::To([] { return 0.0f; },
                           [t, rest, strength](float k) {
                               // The offset shrinks as k goes from 0 to 1: strength 0.3 at k = 0.5
                               // scales the random vector by 0.15. Reaching or passing 1 gives the
                               // rest position itself instead of a negative scale.
                               t->SetLocalPosition(
                                   k >= 1 ? *rest : *rest + Random::InsideUnitSphere() * strength * (1 - k));
                           },
                           1, duration)
                    .OnComplete([t, rest] { t->SetLocalPosition(*rest); });
            *rest = t->GetLocalPosition();
            break;
        }
    }
    // The target lets the system drop the tween once the object is gone, before a callback uses
    // the raw `t`. It is also what Play, Pause and Restart search by.
    tween_.SetTarget(gameObject)
        .SetId(id)
        .SetEase(easeType)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetAutoKill(autoKill)
        .SetRelative(isRelative)
        .SetUpdate(isIndependentUpdate);
    // Comes after the setters because it acts at once and checks the target they stored.
    if (isFrom) tween_.From();
    // A new tween starts out playing. Pausing it here also stops its delay from counting down.
    if (!autoPlay) tween_.Pause();
}

void TweenAnimation::OnDestroy() {
    // Leaves the animated value where it is. Does nothing if the tween has already been killed.
    tween_.Kill();
}

void TweenAnimation::Play() {
    Tweens::Play(gameObject);
}

void TweenAnimation::Restart(const std::string& restartId) {
    // Restarting also sets the playing flag, so this starts a tween that autoPlay left paused.
    if (TweenSystem* s = TweenSystem::Current()) {
        if (restartId.empty())
            s->Restart(gameObject);
        else
            s->RestartById(gameObject, restartId);
    }
}

void TweenAnimation::Pause() {
    Tweens::Pause(gameObject);
}

void RegisterTweenTypes() {
    // The numbers must match the order of the enumerators, which have no explicit values in the
    // header; inserting one in the middle shifts those after it.
    Registry::RegisterEnum<TweenAnimationType>("TweenAnimationType", {{"Move", 0},
                                                                      {"LocalMove", 1},
                                                                      {"Rotate", 2},
                                                                      {"LocalRotate", 3},
                                                                      {"Scale", 4},
                                                                      {"ShakePosition", 5}});
    Registry::RegisterEnum<LoopType>("LoopType", {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
    std::vector<std::pair<std::string, long long>> eases;
    // Walks the whole range, both ends included, so an ease added between them is registered
    // without a change here. EaseName has to know each value.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::INTERNAL_Custom); ++e)
        eases.emplace_back(std::string(EaseName(static_cast<Ease>(e))), e);
    Registry::RegisterEnum<Ease>("Ease", std::move(eases));
    Registry::RegisterComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
