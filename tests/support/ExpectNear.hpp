// Test helper: a point within `tolerance` of the expected one (the distance between them), with both in
// the failure's message and, when given, what the point is.
#pragma once

#include "core/Types.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string_view>

namespace KilnTests {

inline void ExpectNear(const Kiln::Vec3& actual, const Kiln::Vec3& expected, float tolerance = 1e-4f,
                       std::string_view what = {}) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << (what.empty() ? "" : ": ") << "(" << actual.x << ", " << actual.y << ", " << actual.z
        << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace KilnTests
