/*
 * Converts between world space and screen pixels for a perspective view, and finds the main
 * camera. The conversions and ProjectionMatrix all start from CheckedLens, so they agree on the
 * same repaired values when the public fields are out of range. The pixel rect and aspect follow
 * the screen size at each call unless they were set. Position and rotation come from the object's
 * transform, whose scale is not used.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

// Searches the world again on each call. The first enabled camera is remembered as a fallback
// while the search goes on for a tagged one.
Camera* Camera::Main() {
    World* w = World::Current();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>()) {
        if (!c->IsEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

PixelRect Camera::GetPixelRect() const {
    if (customRect_) return rect_;
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Camera::SetPixelRect(PixelRect rect) {
    rect_ = rect;
    customRect_ = true;
}

void Camera::ResetPixelRect() {
    customRect_ = false;
}

float Camera::Aspect() const {
    if (customAspect_ > 0) return customAspect_;
    PixelRect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Zero, negative, infinite and NaN values all go back to following the pixel rect.
void Camera::SetAspect(float aspect) {
    customAspect_ = std::isfinite(aspect) && aspect > 0 ? aspect : 0;
}

void Camera::ResetAspect() {
    customAspect_ = 0;
}

// The tests are written as !(a > b) so that NaN, which fails every comparison, counts as bad. The
// far plane is checked after the near plane is repaired: near -1 with far 0.2 becomes 0.3 and
// 1000.3.
Camera::Lens Camera::CheckedLens() const {
    Lens l{std::tan(fieldOfView * 0.5f * Mathf::DEG2RAD), Aspect(), nearClipPlane, farClipPlane,
           GetPixelRect()};
    bool bad = false;
    if (!(fieldOfView > 0 && fieldOfView < 180)) {
        l.tanHalfFov = std::tan(30 * Mathf::DEG2RAD);
        bad = true;
    }
    if (!(l.nearPlane > 0) || !std::isfinite(l.nearPlane)) {
        l.nearPlane = 0.3f;
        bad = true;
    }
    if (!(l.farPlane > l.nearPlane) || !std::isfinite(l.farPlane)) {
        l.farPlane = l.nearPlane + 1000;
        bad = true;
    }
    if (!(l.rect.width > 0 && l.rect.height > 0) || !std::isfinite(l.rect.x) || !std::isfinite(l.rect.y)) {
        l.rect = {0, 0, 1, 1};
        // The aspect may have been worked out from the rejected rect, so it has to be replaced
        // along with it.
        l.aspect = customAspect_ > 0 ? customAspect_ : 1;
        bad = true;
    }
    if (bad && !reportedProblem_)
        Log::Error("Camera on '" + gameObject->name +
                   "': field of view, clip planes or pixel rect out of range; safe values are used.");
    // Remembers the latest result, so the error is logged again only after a call that found good
    // values.
    reportedProblem_ = bad;
    return l;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    Lens l = CheckedLens();
    // Maps pixels to -1..1 across the rect: with x 0 and width 720, pixel 540 gives 2 * 540 / 720
    // - 1 = 0.5.
    float nx = 2 * (screenPoint.x - l.rect.x) / l.rect.width - 1;
    float ny = 2 * (screenPoint.y - l.rect.y) / l.rect.height - 1;
    Vector3 onNear{nx * l.tanHalfFov * l.aspect * l.nearPlane, ny * l.tanHalfFov * l.nearPlane, l.nearPlane};
    Vector3 offset = transform->GetRotation() * onNear;
    Ray ray;
    ray.origin = transform->GetPosition() + offset;
    ray.direction = offset.Normalized();
    return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    Lens l = CheckedLens();
    Vector3 v = Quaternion::Inverse(transform->GetRotation()) * (worldPoint - transform->GetPosition());
    // On the camera plane itself the projection is undefined; keep the sign and stay finite.
    float z = std::fabs(v.z) < 1e-7f ? std::copysign(1e-7f, v.z) : v.z;
    float nx = v.x / (z * l.tanHalfFov * l.aspect);
    float ny = v.y / (z * l.tanHalfFov);
    // Returns the true depth, not the nudged one. Behind the camera the division by a negative z
    // mirrors x and y, so callers should look at the sign of z before using them.
    return {l.rect.x + (nx + 1) * 0.5f * l.rect.width, l.rect.y + (ny + 1) * 0.5f * l.rect.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    Lens l = CheckedLens();
    float nx = 2 * (screenPoint.x - l.rect.x) / l.rect.width - 1;
    float ny = 2 * (screenPoint.y - l.rect.y) / l.rect.height - 1;
    // Depth along the forward axis, not distance from the camera. A depth of 0 gives the camera's
    // own position for every pixel.
    float z = screenPoint.z;
    Vector3 local{nx * l.tanHalfFov * l.aspect * z, ny * l.tanHalfFov * z, z};
    return transform->GetPosition() + transform->GetRotation() * local;
}

Matrix4x4 Camera::ViewMatrix() const {
    // Unit scale keeps a scaled object from stretching the view.
    return Matrix4x4::TRS(transform->GetPosition(), transform->GetRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    Lens l = CheckedLens();
    // Goes back from the tangent to degrees, so a repaired field of view is used here too: a bad
    // one arrives as 60.
    return Matrix4x4::Perspective(2 * std::atan(l.tanHalfFov) * Mathf::RAD2DEG, l.aspect, l.nearPlane,
                                  l.farPlane);
}

void RegisterCameraTypes() {
    Registry::RegisterComponent<Camera>("Camera");
}

}  // namespace engine
