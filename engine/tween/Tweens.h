// Making tweens: generic value tweens, transform shortcuts, paths, spline moves and delayed calls.
// A shortcut's target is the component it acts on (the Transform), so Kill(transform) stops it.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode { Fast, FastBeyond360 };

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    // Interpolates Euler angles from the current ones; Fast takes the short way round on each axis.
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);

    // From the transform's position (at start-up) through the way-points, at constant speed along the path.
    static Tween PathMove(Transform* t, std::span<const Vector3> wayPoints, float duration,
                          PathType type = PathType::Linear, int resolution = 10);
    // Along a point array whose first and last entries steer the ends (see Spline); progress uniform in
    // distance; optionally turning to face along the path.
    static Tween SplineMove(Transform* t, std::span<const Vector3> points, float duration, bool orientToPath);

    // Calls back after the delay; ignores the time scale unless told otherwise. Owned by nobody unless
    // given a target with SetTarget.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Restart(const Object* target);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
};

}  // namespace engine
