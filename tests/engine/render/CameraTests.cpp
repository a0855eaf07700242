/*
 * Places one camera in a headless world and checks its mapping from world space to screen pixels
 * and back. Screen x and y are in pixels, with y growing upwards from the lower edge, and z is the
 * distance along the camera's forward axis, negative behind it. The tests work out the expected
 * pixels by hand from the field of view and the screen size, then check that the two conversions
 * undo each other. Calls without a size argument rely on the portrait default; the others pass a
 * size of their own. Angles are in degrees.
 */
#include "core/Space.hpp"
#include "render/Camera.hpp"

#include "support/ExpectNear.hpp"
#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kiln::Camera;
using Kiln::Vec2;
using Kiln::Vec3;

constexpr Vec2 Portrait{1080, 1920}; // the headless screen

class CameraTest : public testing::Test {
protected:
    Camera& Place(const Vec3& position, const Vec3& euler) {
        camera.Transform().SetPosition(position);
        camera.Transform().SetEulerAngles(euler);
        return camera;
    }

    // Declared before the camera, because members are initialised in order and the camera is
    // created from this world.
    Kiln::World world{1};
    Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
};

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreAtItsDistance) {
    const Vec3 placements[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{3, 5, -7}, {20, 135, 0}}, {{-1, 2, 3}, {-40, 300, 15}}};
    for (const auto& [position, euler] : placements) {
        Place(position, euler);
        for (const float distance : {0.5f, 10.0f, 250.0f}) {
            // The expected z is the plain distance in world units, not a depth squeezed between
            // the near and far planes.
            const Vec3 screen = camera.WorldToScreenPoint(position + camera.Transform().Forward() * distance);
            KilnTests::ExpectNear(screen, {540, 960, distance}, 1e-2f,
                                  "distance " + std::to_string(distance));
        }
    }
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnTheScreen) {
    Place({0, 0, 0}, {0, 90, 0}); // facing +X, so its right is -Z
    const Vec3 right = camera.WorldToScreenPoint({10, 0, -1});
    const Vec3 up = camera.WorldToScreenPoint({10, 1, 0});
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 1e-3f);
    EXPECT_GT(up.y, 960);
    EXPECT_NEAR(up.x, 540, 1e-3f);
}

// The vertical field of view spans the screen's height; the horizontal one follows from the aspect.
TEST_F(CameraTest, TheFieldOfViewReachesTheScreenEdges) {
    for (const float fov : {30.0f, 60.0f, 90.0f}) {
        camera.SetFieldOfView(fov);
        // Half the visible height at that depth: at 90 degrees tan(45) * 4 = 4, so y = 4 touches
        // the top edge, and x = 4 * 1080 / 1920 = 2.25 touches the right one.
        const float half = std::tan(glm::radians(fov) * 0.5f) * 4; // at depth 4
        const Vec3 top = camera.WorldToScreenPoint({0, half, 4});
        const Vec3 right = camera.WorldToScreenPoint({half * Portrait.x / Portrait.y, 0, 4});
        KilnTests::ExpectNear(top, {540, 1920, 4}, 1e-2f, "top edge at fov " + std::to_string(fov));
        KilnTests::ExpectNear(right, {1080, 960, 4}, 1e-2f, "right edge at fov " + std::to_string(fov));
        // On the landscape screen half the height is 540 pixels, and one world unit covers as many
        // pixels across as up. So x = -half lands 540 left of the centre, at 960 - 540 = 420.
        KilnTests::ExpectNear(camera.WorldToScreenPoint({-half, -half, 4}, {1920, 1080}),
                              {1920 * 0.5f - 1080 * 0.5f, 0, 4}, 1e-2f, "landscape, lower edge");
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Place({1, 2, 3}, {10, 45, 0});
    const Vec3 forward = camera.Transform().Forward();
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3{1, 2, 3} - forward * 5.0f).z, -5.0f, 1e-4f);
    // Moving along the camera's up axis is perpendicular to forward, so the depth must stay at -5.
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3{1, 2, 3} - forward * 5.0f + camera.Transform().Up()).z, -5.0f,
                1e-4f);
    // In the camera's own plane: finite, never NaN.
    const Vec3 beside = camera.WorldToScreenPoint(Vec3{1, 2, 3} + camera.Transform().Right());
    // Depth is zero here, where a perspective divide has no answer, so x and y need only be finite
    // and no value is expected.
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
    EXPECT_NEAR(beside.z, 0.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    const Vec3 placements[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{3, 5, -7}, {20, 135, 0}}, {{0, 12, -9}, {35, 0, 5}}};
    // The point at z = -3 lies behind the unrotated camera at the origin, so negative depths have
    // to survive the round trip too.
    const Vec3 points[] = {{0, 0, 5}, {2, -1, 8}, {-30, 4, 60}, {0.1f, 0.2f, -3}, {100, 50, 400}};
    for (const Vec2 size : {Portrait, Vec2{1920, 1080}}) {
        for (const auto& [position, euler] : placements) {
            Place(position, euler);
            camera.SetFieldOfView(50);
            for (const Vec3& point : points) {
                const Vec3 screen = camera.WorldToScreenPoint(point, size);
                const Vec3 back = camera.ScreenToWorldPoint(screen, size);
                // The tolerance grows with the distance, as float error does: 0.006 for a point 5
                // units away, about 0.4 for one 400 away.
                KilnTests::ExpectNear(back, point, 1e-3f * (1 + glm::length(point - position)), "round trip");
            }
        }
    }
}

TEST_F(CameraTest, UsesTheHeadlessPortraitScreenWhenTheWorldHasNone) {
    const Vec3 corner = camera.ScreenToWorldPoint({1080, 1920, 2});
    EXPECT_NEAR(camera.WorldToScreenPoint(corner).x, 1080, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint(corner).y, 1920, 1e-2f);
    // A round trip alone would pass with any size used both ways. The ratio 1920 / 1080, about
    // 1.78, ties the result to the portrait shape, and it can be read straight from world
    // coordinates only because this camera was never moved or turned.
    EXPECT_NEAR(corner.y / corner.x, Portrait.y / Portrait.x, 1e-4f);
}

TEST_F(CameraTest, ImpossibleSettingsStillGiveFiniteResults) {
    // Each row is field of view, near plane, far plane: no opening, a flat 180 degrees, both
    // planes at zero, near beyond far, and all NaN.
    const float settings[][3] = {{0, 0.3f, 1000}, {180, 0.3f, 1000}, {60, 0, 0}, {60, 5, 1}, {NAN, NAN, NAN}};
    for (const auto& [fov, nearPlane, farPlane] : settings) {
        camera.SetFieldOfView(fov);
        camera.SetNearPlane(nearPlane);
        camera.SetFarPlane(farPlane);
        const Vec3 screen = camera.WorldToScreenPoint({1, 1, 10});
        const Vec3 back = camera.ScreenToWorldPoint(screen);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(screen[i]) && std::isfinite(back[i])) << "fov " << fov;
        }
    }
}

} // namespace
