#include "render/Camera.hpp"

#include "render/ScreenSize.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Kiln {
namespace {

constexpr float MinDepth = 1e-6f;
// The field of view is set for a portrait phone screen of this aspect (9:16).
constexpr float ReferenceAspect = 9.0f / 16.0f;

float Aspect(Vec2 screenSize) {
    return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

} // namespace

Mat4 Camera::ViewMatrix() const {
    const Kiln::Transform& t = Transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(std::isfinite(_fieldOfView) ? _fieldOfView : 60.0f, 0.01f, 179.0f);
    const float nearZ = std::max(std::isfinite(_nearPlane) ? _nearPlane : 0.3f, 1e-4f);
    const float farZ = std::max(std::isfinite(_farPlane) ? _farPlane : 1000.0f, nearZ * 1.001f + 1e-4f);
    const float screenAspect = aspect > 0 ? aspect : 1.0f;
    // A screen narrower than the reference keeps the reference's horizontal extent, so the vertical
    // angle opens up; a wider one keeps the vertical angle.
    const float widen = screenAspect < ReferenceAspect ? ReferenceAspect / screenAspect : 1.0f;
    const float vertical = 2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) * widen);
    return glm::perspectiveLH_NO(std::min(vertical, glm::radians(179.0f)), screenAspect, nearZ, farZ);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, ScreenSize(World()));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec4 clip = ProjectionMatrix(Aspect(screenSize)) * ViewMatrix() * Vec4(world, 1.0f);
    const float depth = clip.w;
    const float divisor = std::abs(depth) < MinDepth ? MinDepth : depth;
    const Vec2 ndc = Vec2(clip) / divisor;
    const Vec2 pixels = (ndc * 0.5f + 0.5f) * screenSize;
    return {pixels, depth};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorldPoint(screen, ScreenSize(World()));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const {
    const Mat4 projection = ProjectionMatrix(Aspect(screenSize));
    const Vec2 size = glm::max(screenSize, Vec2(1.0f));
    const Vec2 ndc = Vec2(screen) / size * 2.0f - 1.0f;
    const float depth = screen.z;
    // Rebuild the clip-space point that this pixel and depth came from, then undo both matrices.
    const float clipZ = projection[2][2] * depth + projection[3][2];
    const Vec4 clip{ndc * depth, clipZ, depth};
    const Vec4 world = glm::inverse(projection * ViewMatrix()) * clip;
    return Vec3(world) / (std::abs(world.w) < MinDepth ? 1.0f : world.w);
}

} // namespace Kiln
