// The engine's value types. Space: Y up, Z forward, X right (left-handed); positions in world units,
// angles in degrees wherever they cross an API. See docs/conventions.md.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Kiln {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const Color&, const Color&) = default;
    static Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
} // namespace Colors

inline constexpr Vec3 VecZero{0, 0, 0};
inline constexpr Vec3 VecOne{1, 1, 1};
inline constexpr Vec3 VecUp{0, 1, 0};
inline constexpr Vec3 VecForward{0, 0, 1};
inline constexpr Vec3 VecRight{1, 0, 0};
inline const Quat QuatIdentity{1, 0, 0, 0};

} // namespace Kiln
