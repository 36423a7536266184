// Camera: a perspective view of the scene, looking along its object's +Z. Screen points are in
// pixels with (0, 0) at the bottom-left of the camera's pixel rect (the whole screen unless set).
// No GPU work here: renderers read the view and projection matrices.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Ray.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;  // drawing order among cameras, lowest first

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* Main();

    PixelRect GetPixelRect() const;
    void SetPixelRect(PixelRect rect);
    void ResetPixelRect();  // back to the whole screen
    // Width over height of the pixel rect unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    // A ray from the near plane through the screen point (z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixel x, y and the depth along the camera's forward axis (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The point at depth z along forward under pixel (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    // World to camera space, which looks along +Z (left-handed), as Matrix4x4::Perspective expects.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    static void Reflect(Reflector<Camera>& r) {
        r.Field("fieldOfView", &Camera::fieldOfView);
        r.Field("nearClipPlane", &Camera::nearClipPlane);
        r.Field("farClipPlane", &Camera::farClipPlane);
        r.Field("backgroundColor", &Camera::backgroundColor);
        r.Field("depth", &Camera::depth);
    }

private:
    struct Lens {
        float tanHalfFov, aspect, nearPlane, farPlane;
        PixelRect rect;
    };
    // The settings with bad values (logged once) replaced by safe ones.
    Lens CheckedLens() const;

    bool customRect_ = false;
    PixelRect rect_;
    float customAspect_ = 0;  // 0: follow the pixel rect
    mutable bool reportedProblem_ = false;
};

// Registers the camera component with the type registry.
void RegisterCameraTypes();

}  // namespace engine
