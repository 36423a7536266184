/*
 * Answers closest-point, containment and bounds queries on a world-space box, sphere or capsule.
 * Point queries move the point into the shape's local frame, where the box is axis-aligned and the
 * capsule is a segment with a radius. Scale is already in the dimensions, so only rotation and
 * centre are undone.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

// Any value other than 0 or 2 means Y.
Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::Right() : (axis == 2 ? Vector3::Forward() : Vector3::Up());
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Near(float a, float b) {
    // The tolerance is relative for large values but never drops below 1e-5, so sizes near zero
    // still compare sensibly.
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

}  // namespace

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    // Inverse only negates the vector part, so it undoes the rotation only when the quaternion has
    // unit length.
    Quaternion inv = Quaternion::Inverse(rotation);
    Vector3 local = inv * (p - center);
    switch (type) {
        case Type::Box: {
            Vector3 c{Clamp(local.x, -halfExtents.x, halfExtents.x),
                      Clamp(local.y, -halfExtents.y, halfExtents.y),
                      Clamp(local.z, -halfExtents.z, halfExtents.z)};
            // Clamping changed nothing, so the point is inside; returning p itself avoids rounding
            // from the round trip.
            if (c == local) return p;
            return center + rotation * c;
        }
        case Type::Sphere: {
            float d = local.Magnitude();
            if (d <= radius) return p;
            // Here d exceeds the radius, so the division cannot hit zero for a non-negative
            // radius. Rotation is irrelevant, so the world offset is scaled directly.
            return center + (p - center) * (radius / d);
        }
        case Type::Capsule: {
            Vector3 a = AxisVector(axis);
            // Projects onto the axis and stops at the cap centres; the rest is a sphere test
            // around that segment point.
            float t = Clamp(Vector3::Dot(local, a), -halfHeight, halfHeight);
            Vector3 onSegment = a * t;
            Vector3 off = local - onSegment;
            float d = off.Magnitude();
            if (d <= radius) return p;
            return center + rotation * (onSegment + off * (radius / d));
        }
    }
    return p;
}

// Strict comparison with the shape shrunk by the tolerance, so points on the surface are outside.
// ClosestPoint, in contrast, treats the surface as inside.
bool ColliderShape::Contains(Vector3 p, float tolerance) const {
    Vector3 local = Quaternion::Inverse(rotation) * (p - center);
    switch (type) {
        case Type::Box:
            return std::fabs(local.x) < halfExtents.x - tolerance &&
                   std::fabs(local.y) < halfExtents.y - tolerance &&
                   std::fabs(local.z) < halfExtents.z - tolerance;
        case Type::Sphere:
            return local.Magnitude() < radius - tolerance;
        case Type::Capsule: {
            Vector3 a = AxisVector(axis);
            float t = Clamp(Vector3::Dot(local, a), -halfHeight, halfHeight);
            return (local - a * t).Magnitude() < radius - tolerance;
        }
    }
    return false;
}

Bounds ColliderShape::WorldBounds() const {
    Vector3 local;
    switch (type) {
        case Type::Box:
            local = halfExtents;
            break;
        case Type::Sphere:
            // The Bounds constructor expects the full size, hence the diameter.
            return Bounds(center, Vector3::One() * (2 * radius));
        case Type::Capsule:
            // Uses the capsule's local box: radius 0.5 and half height 1 along Y give (0.5, 1.5,
            // 0.5). Once rotated, the result encloses the capsule but may be looser than the
            // tightest box.
            local = Vector3::One() * radius + AxisVector(axis) * halfHeight;
            break;
    }
    // Extents of an oriented box: sum of the absolute rotated axes.
    Vector3 ex = rotation * Vector3{local.x, 0, 0};
    Vector3 ey = rotation * Vector3{0, local.y, 0};
    Vector3 ez = rotation * Vector3{0, 0, local.z};
    Bounds b;
    b.center = center;
    // A unit half-extent cube turned 45 degrees about Y gets x and z extents of 0.707 + 0.707 =
    // 1.414, while y stays 1.
    b.extents = {std::fabs(ex.x) + std::fabs(ey.x) + std::fabs(ez.x),
                 std::fabs(ex.y) + std::fabs(ey.y) + std::fabs(ez.y),
                 std::fabs(ex.z) + std::fabs(ey.z) + std::fabs(ez.z)};
    return b;
}

bool ColliderShape::IsFinite() const {
    return Finite(center) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z) && std::isfinite(rotation.w) && Finite(halfExtents) &&
           std::isfinite(radius) && std::isfinite(halfHeight);
}

bool ColliderShape::SameSize(const ColliderShape& o) const {
    // All dimensions are compared whatever the type, including ones the type does not use.
    return type == o.type && axis == o.axis && Near(halfExtents.x, o.halfExtents.x) &&
           Near(halfExtents.y, o.halfExtents.y) && Near(halfExtents.z, o.halfExtents.z) &&
           Near(radius, o.radius) && Near(halfHeight, o.halfHeight);
}

}  // namespace engine
