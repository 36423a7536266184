// The running test's name, fit to be one part of a path. A parameterised test is named "Case/3": used
// as it is, that makes a folder inside a folder, and removing the inner one leaves the outer behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testsupport {

inline std::string TestFileName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace testsupport
