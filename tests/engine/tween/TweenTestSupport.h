// Shared checks for the tween math tests: vector comparison and measured curve lengths.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace engine

namespace engine::test {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    float distance = Vector3::Distance(actual, expected);
    if (distance <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << distance << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Length of the curve between two parameters, measured far more finely than any table under test.
inline float MeasuredLength(const std::function<Vector3(float)>& at, float from, float to, int steps = 4000) {
    float total = 0.0f;
    Vector3 previous = at(from);
    for (int i = 1; i <= steps; ++i) {
        Vector3 point = at(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        total += Vector3::Distance(previous, point);
        previous = point;
    }
    return total;
}

inline Vector3 Forward(Quaternion q) {
    return q * Vector3::Forward();
}

}  // namespace engine::test
