/*
 * Builds, inverts into angles and blends rotations stored as a vector part x, y, z and a scalar
 * part w. Euler composes three AngleAxis turns, and EulerAngles reads the angles back from matrix
 * terms of the same Ry * Rx * Rz order, so the two must change together. LookRotation goes from
 * basis vectors to a quaternion. Degenerate input to AngleAxis, Normalized and LookRotation yields
 * the identity instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // Normalized returns exact zero for axes of length 1e-5 or less, so this exact comparison also
    // catches very short ones.
    if (a.SqrMagnitude() == 0.0f) return Identity();
    // Half the angle goes in because the product acts twice on a vector: 90 degrees about Y gives
    // (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // m12 equals -sin(ex); rounding can push it just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near sx = 1 or -1, cos(ex) vanishes and takes m02, m22, m10 and m11 with it, so atan2 would
    // only see noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole remaining turn on Y.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Mathf::WrapDegrees(ex * Mathf::RAD2DEG), Mathf::WrapDegrees(ey * Mathf::RAD2DEG),
            Mathf::WrapDegrees(ez * Mathf::RAD2DEG)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // Up cross forward gives right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping the
    // operands would mirror the basis.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Up parallel to forward: looking straight down keeps +Z as up, straight up keeps -Z.
        Vector3 alt = std::fabs(f.y) > 0.5f ? Vector3{0, 0, f.y > 0 ? -1.0f : 1.0f} : Vector3::Up();
        r = Vector3::Cross(alt, f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be well away from zero. A half turn
    // has w = 0, so the trace form alone would fail there.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here sin(theta) is close to zero and the weights below lose precision, so a normalised
    // linear blend is used.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // The dot product gives the cosine of half the angle, hence the doubling: 0.7071 becomes 90
    // degrees. Differences below about 0.16 degrees read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD2DEG;
}

}  // namespace engine
