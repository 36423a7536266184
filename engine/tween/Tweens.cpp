/*
 * Builds tweens: each factory fills a TweenState with closures and hands it to the running world's
 * TweenSystem. Plain values and most transform changes share one template, while rotations, paths,
 * splines and delays fill the state themselves. For values, rotations and paths the end points are
 * worked out in the startup closure, not at creation, and apply then maps progress onto them. The
 * last group of functions forwards to the current system and returns zero or false without a
 * world.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Orientation.h"
#include "engine/tween/Spline.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

float Distance(float a, float b) {
    return std::fabs(b - a);
}
float Distance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
float Distance(Color a, Color b) {
    return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                     (b.a - a.a) * (b.a - a.a));
}
// t is not clamped: from 0 to 10, t = 1.1 gives 11. ValueTween depends on this, as it passes
// values above 1 for later loops.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Add(float a, float b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A shortcut's lambdas keep the raw transform: one that is null or already freed could only crash later,
// far from the call that made the tween.
Transform* Target(Transform* t) {
    TRAILTOWN_ASSERT(Object::Exists(t), "a tween on a null or destroyed transform");
    return t;
}

// Takes ownership of the state. Without a world the state is destroyed here along with its
// closures, and the caller gets an empty Tween.
Tween Register(std::unique_ptr<TweenState> s) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys) {
        Log::Error("Tween made without a running world");
        return {};
    }
    return sys->Add(std::move(s));
}

template <class T>
Tween ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration, Object* target) {
    struct Values {
        T start{}, end{}, argument{}, fromValue{};
    };
    // Shared because the three closures below outlive this call and must see the same start and
    // end.
    auto v = std::make_shared<Values>();
    v->argument = end;
    auto s = std::make_unique<TweenState>();
    // The closures live inside this state, so a raw pointer to it lasts as long as they do; moving
    // the unique_ptr does not change the state's address. Reading from and relative through it
    // when a closure runs picks up settings made after this function returns.
    TweenState* raw = s.get();
    s->duration = duration;
    if (target) {
        s->target = Ref<Object>(target);
        s->hasTarget = true;
    }
    s->startup = [v, get, raw]() {
        // For a from tween, the current value was saved by applyFromStart, which must run first:
        // by now get() would return the value it jumped to. Example: at 10 with argument 4, a
        // relative from tween jumps to 14, then start is 14 and end is 10; without from it runs
        // from 10 to 14.
        T current = raw->from ? v->fromValue : get();
        T other = raw->relative ? Add(current, v->argument) : v->argument;
        v->start = raw->from ? other : current;
        v->end = raw->from ? current : other;
        return Distance(v->start, v->end);
    };
    // loop shifts the result by whole start-to-end steps: from 0 to 10, t = 0.5 with loop 2 gives
    // 25.
    s->apply = [v, set](float t, int loop) { set(Lerp(v->start, v->end, t + static_cast<float>(loop))); };
    s->applyFromStart = [v, get, set, raw]() {
        v->fromValue = get();
        set(raw->relative ? Add(v->fromValue, v->argument) : v->argument);
    };
    return Register(std::move(s));
}

// Works from a stored start and delta instead of an end angle, so the angles passed to the setter
// may run past 360 and keep turning the same way.
Tween RotationTween(Transform* t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    struct Values {
        Vector3 start, delta;
    };
    auto v = std::make_shared<Values>();
    auto s = std::make_unique<TweenState>();
    TweenState* raw = s.get();
    s->duration = duration;
    s->target = Ref<Object>(Target(t));
    s->hasTarget = true;
    s->startup = [v, t, endEuler, mode, local, raw]() {
        v->start = local ? t->GetLocalEulerAngles() : t->GetEulerAngles();
        Vector3 end = raw->relative ? v->start + endEuler : endEuler;
        v->delta = end - v->start;
        // Fast reduces each axis to its shorter turn: from 350 to 10 the delta is -340, which
        // becomes 20, so the axis ends at 370. Full turns vanish, so a relative 360 needs
        // FastBeyond360 to move at all.
        if (mode == RotateMode::Fast) {
            v->delta = {Mathf::DeltaAngle(0, v->delta.x), Mathf::DeltaAngle(0, v->delta.y),
                        Mathf::DeltaAngle(0, v->delta.z)};
        }
        return v->delta.Magnitude();
    };
    s->apply = [v, t, local](float k, int loop) {
        Vector3 e = v->start + v->delta * (k + static_cast<float>(loop));
        if (local)
            t->SetLocalEulerAngles(e);
        else
            t->SetEulerAngles(e);
    };
    return Register(std::move(s));
}

}  // namespace

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return ValueTween<float>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return ValueTween<Vector3>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return ValueTween<Color>(std::move(g), std::move(s), end, d, nullptr);
}

Tween Tweens::Move(Transform* t, Vector3 end, float d) {
    return ValueTween<Vector3>([t] { return t->GetPosition(); }, [t](Vector3 p) { t->SetPosition(p); }, end,
                               d, Target(t));
}
Tween Tweens::MoveX(Transform* t, float end, float d) {
    return ValueTween<float>([t] { return t->GetPosition().x; },
                             [t](float x) {
                                 // Reads the position afresh on each step so that only x is
                                 // overwritten, and tweens on y or z of the same transform can run
                                 // alongside.
                                 Vector3 p = t->GetPosition();
                                 t->SetPosition({x, p.y, p.z});
                             },
                             end, d, Target(t));
}
Tween Tweens::MoveY(Transform* t, float end, float d) {
    return ValueTween<float>([t] { return t->GetPosition().y; },
                             [t](float y) {
                                 Vector3 p = t->GetPosition();
                                 t->SetPosition({p.x, y, p.z});
                             },
                             end, d, Target(t));
}
Tween Tweens::MoveZ(Transform* t, float end, float d) {
    return ValueTween<float>([t] { return t->GetPosition().z; },
                             [t](float z) {
                                 Vector3 p = t->GetPosition();
                                 t->SetPosition({p.x, p.y, z});
                             },
                             end, d, Target(t));
}
Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) {
    return ValueTween<Vector3>([t] { return t->GetLocalPosition(); },
                               [t](Vector3 p) { t->SetLocalPosition(p); }, end, d, Target(t));
}
Tween Tweens::LocalMoveX(Transform* t, float end, float d) {
    return ValueTween<float>([t] { return t->GetLocalPosition().x; },
                             [t](float x) {
                                 Vector3 p = t->GetLocalPosition();
                                 t->SetLocalPosition({x, p.y, p.z});
                             },
                             end, d, Target(t));
}
Tween Tweens::LocalMoveY(Transform* t, float end, float d) {
    return ValueTween<float>([t] { return t->GetLocalPosition().y; },
                             [t](float y) {
                                 Vector3 p = t->GetLocalPosition();
                                 t->SetLocalPosition({p.x, y, p.z});
                             },
                             end, d, Target(t));
}
Tween Tweens::Rotate(Transform* t, Vector3 e, float d, RotateMode m) {
    return RotationTween(t, e, d, m, false);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 e, float d, RotateMode m) {
    return RotationTween(t, e, d, m, true);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float d) {
    return ValueTween<Vector3>([t] { return t->GetLocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                               end, d, Target(t));
}
Tween Tweens::Scale(Transform* t, float end, float d) {
    // The start is still read per axis, so a scale of (1, 2, 1) going to 3 is (2, 2.5, 2) at
    // progress 0.5 and ends uniform.
    return Scale(t, Vector3{end, end, end}, d);
}

Tween Tweens::PathMove(Transform* t, std::span<const Vector3> wayPoints, float duration, PathType type,
                       int resolution) {
    auto path = std::make_shared<Path>();
    // Copied because the span may refer to the caller's temporary storage, while the path is built
    // only at start-up.
    std::vector<Vector3> points(wayPoints.begin(), wayPoints.end());
    auto s = std::make_unique<TweenState>();
    TweenState* raw = s.get();
    s->duration = duration;
    s->target = Ref<Object>(Target(t));
    s->hasTarget = true;
    // Until this runs, the path that apply reads is still the default one made above.
    s->startup = [path, t, points, type, resolution]() {
        *path = Path(t->GetPosition(), points, PathOptions{type, false, resolution});
        return path->Length();
    };
    s->apply = [path, t, raw](float k, int) {
        Vector3 pos = path->PointAtDistanceFraction(k);
        t->SetPosition(pos);
        // A negative lookAhead leaves the rotation alone. The value is read from the state on each
        // step, so it can be set after creation.
        if (raw->lookAhead >= 0) {
            float p = path->RawFromDistanceFraction(k);
            Vector3 target = path->LookAheadPoint(p, raw->lookAhead);
            t->SetRotation(FaceTarget(pos, target, Vector3::Up(), t->GetRotation()));
        }
    };
    return Register(std::move(s));
}

Tween Tweens::SplineMove(Transform* t, std::span<const Vector3> points, float duration, bool orientToPath) {
    // Unlike in PathMove, the curve comes from the points alone and is built at once: the
    // transform's own position plays no part, and the first apply puts it on the curve.
    auto spline = std::make_shared<Spline>(points);
    auto s = std::make_unique<TweenState>();
    s->duration = duration;
    s->target = Ref<Object>(Target(t));
    s->hasTarget = true;
    s->startup = [spline]() { return spline->Length(); };
    s->apply = [spline, t, orientToPath](float k, int) {
        t->SetPosition(spline->PointAt(k));
        if (orientToPath)
            t->SetRotation(FaceDirection(spline->DirectionAt(k), Vector3::Up(), t->GetRotation()));
    };
    return Register(std::move(s));
}

// With no startup or apply, the state only runs out its time; the callback sits in onStepComplete.
// It starts without a target, so killing the tweens of some object leaves it running.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = std::make_unique<TweenState>();
    s->duration = seconds;
    s->ease = Ease::Linear;
    s->independent = ignoreTimeScale;
    s->onStepComplete = std::move(callback);
    return Register(std::move(s));
}

bool Tweens::IsTweening(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s && s->IsTweening(target);
}
// Like the calls below, returns 0 without a world, which looks the same as finding no match.
int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Kill(target, complete) : 0;
}
int Tweens::KillById(std::string_view id, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillById(id, complete) : 0;
}
int Tweens::Pause(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Pause(target) : 0;
}
int Tweens::Play(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Play(target) : 0;
}
int Tweens::Restart(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Restart(target) : 0;
}
int Tweens::Complete(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Complete(target) : 0;
}

}  // namespace engine
