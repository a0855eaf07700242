/*
 * These tests apply TransformData records to a child whose parent is moved, turned and scaled, so
 * that mixing up local and world values changes the result. The fixture also holds an offset
 * object whose local position (10, 0, 0) and world position (10, 100, 0) differ, which shows which
 * of them a record is shifted by. The first tests cover the record's constructors and applying it
 * at once; the later ones cover blending toward it by a factor.
 */
#include "Quillbeam/Extensions/TransformExtensions.hpp"
#include "core/Space.hpp"
#include "scene/World.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

using Quillbeam::Extensions::TransformExtensions;
using Quillbeam::Models::TransformData;

namespace {

// The same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const Kiln::Quat& actual, const Kiln::Quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // tolerance still lets about half a degree through.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// A child under a moved, turned and scaled parent, and an offset object elsewhere under another parent,
// so that local and world values differ everywhere.
class TransformExtensionsTest : public ::testing::Test {
protected:
    TransformExtensionsTest() {
        parent.Transform().SetPosition({5, 0, 0});
        parent.Transform().SetEulerAngles({0, 90, 0});
        parent.Transform().SetLocalScale({2, 2, 2});
        offsetParent.Transform().SetPosition({0, 100, 0});
        offset.Transform().SetLocalPosition({10, 0, 0});
        child.Transform().SetLocalPosition({1, 1, 1});
        child.Transform().SetLocalEulerAngles({10, 20, 30});
        child.Transform().SetLocalScale({3, 3, 3});
    }

    // The objects are made by these initialisers in the order of declaration. Each parent must
    // stay above its child, whose initialiser uses the parent's transform, and the world must come
    // first.
    Kiln::World world{1};
    Kiln::SceneObject& parent = world.CreateObject("Parent");
    Kiln::SceneObject& child = world.CreateObject("Child", &parent.Transform());
    Kiln::SceneObject& offsetParent = world.CreateObject("Offset Parent");
    Kiln::SceneObject& offset = world.CreateObject("Offset", &offsetParent.Transform());
};

} // namespace

TEST(TransformDataTest, ConstructorsFillInNoTurnAndUnitScale) {
    const TransformData bare;
    EXPECT_FALSE(bare.IsLocal);
    // A record made without arguments has zero scale, unlike those made from a position, which get
    // unit scale.
    EXPECT_EQ(bare.Scale, Kiln::Vec3(0, 0, 0));

    const TransformData positionOnly({1, 2, 3}, true);
    EXPECT_TRUE(positionOnly.IsLocal);
    EXPECT_EQ(positionOnly.Position, Kiln::Vec3(1, 2, 3));
    EXPECT_EQ(positionOnly.Rotation, Kiln::Vec3(0, 0, 0));
    EXPECT_EQ(positionOnly.Scale, Kiln::Vec3(1, 1, 1));

    const TransformData turned({1, 2, 3}, {0, 45, 0}, false);
    EXPECT_EQ(turned.Rotation, Kiln::Vec3(0, 45, 0));
    EXPECT_EQ(turned.Scale, Kiln::Vec3(1, 1, 1));

    const TransformData full({1, 2, 3}, {0, 45, 0}, {2, 3, 4}, true);
    EXPECT_EQ(full.Scale, Kiln::Vec3(2, 3, 4));
    EXPECT_TRUE(full.IsLocal);
}

TEST_F(TransformExtensionsTest, WorldRecordPlacesInWorldSpaceShiftedByTheOffsetsWorldPosition) {
    const TransformData record({1, 2, 3}, {0, 30, 0}, {1, 2, 1}, false);

    TransformExtensions::ApplyTransformData(child.Transform(), record, &offset.Transform());
    // The record's (1, 2, 3) plus the offset's world position (10, 100, 0).
    KilnTests::ExpectNear(child.Transform().Position(), {11, 102, 3});
    ExpectSameRotation(child.Transform().Rotation(), Kiln::Space::FromEuler({0, 30, 0}));
    // The scale is local even for a world record, although the parent doubles it.
    KilnTests::ExpectNear(child.Transform().LocalScale(), {1, 2, 1});

    // Without an offset the record's position is used as it stands.
    TransformExtensions::ApplyTransformData(child.Transform(), record);
    KilnTests::ExpectNear(child.Transform().Position(), {1, 2, 3});
}

TEST_F(TransformExtensionsTest, LocalRecordUsesTheOffsetsLocalPositionNotItsWorldPosition) {
    const TransformData record({1, 2, 3}, {0, 30, 0}, true);

    TransformExtensions::ApplyTransformData(child.Transform(), record, &offset.Transform());
    // Only the offset's local (10, 0, 0) is added; its world position would have given a Y of 102.
    KilnTests::ExpectNear(child.Transform().LocalPosition(), {11, 2, 3});
    ExpectSameRotation(child.Transform().LocalRotation(), Kiln::Space::FromEuler({0, 30, 0}));

    TransformExtensions::ApplyTransformData(child.Transform(), record);
    KilnTests::ExpectNear(child.Transform().LocalPosition(), {1, 2, 3});
}

TEST_F(TransformExtensionsTest, APositionOnlyRecordResetsRotationAndLocalScale) {
    // A record always carries a rotation and a scale, so one made from a position alone overwrites
    // the child's turn and its scale of 3 rather than leaving them.
    TransformExtensions::ApplyTransformData(child.Transform(), TransformData({0, 0, 0}, true));
    ExpectSameRotation(child.Transform().LocalRotation(), Kiln::QuatIdentity);
    KilnTests::ExpectNear(child.Transform().LocalScale(), {1, 1, 1});
}

TEST_F(TransformExtensionsTest, OneBlendingStepMovesTheGivenShareOfTheWay) {
    const TransformData local({3, 1, 1}, {0, 0, 0}, {1, 1, 1}, true);
    const Kiln::Quat before = child.Transform().LocalRotation();

    TransformExtensions::ApplyTransformDataLerp(child.Transform(), local, 0.25f, &offset.Transform());
    // Destination (13, 1, 1) from (1, 1, 1): a quarter of the way. Scale 3 toward 1: a quarter.
    KilnTests::ExpectNear(child.Transform().LocalPosition(), {4, 1, 1});
    KilnTests::ExpectNear(child.Transform().LocalScale(), {2.5f, 2.5f, 2.5f});
    // The expected turn is a normalised linear blend. A spherical one would differ slightly at
    // factors such as a quarter.
    ExpectSameRotation(child.Transform().LocalRotation(),
                       Kiln::Space::Nlerp(before, Kiln::QuatIdentity, 0.25f));

    const TransformData worldRecord({0, 0, 0}, {0, 90, 0}, {1, 1, 1}, false);
    // Read afresh here, because the blend above has already moved and turned the child.
    const Kiln::Vec3 from = child.Transform().Position();
    const Kiln::Quat fromRotation = child.Transform().Rotation();
    TransformExtensions::ApplyTransformDataLerp(child.Transform(), worldRecord, 0.5f);
    // The destination is the world origin, so half of the way leaves half of the starting
    // position.
    KilnTests::ExpectNear(child.Transform().Position(), from * 0.5f);
    ExpectSameRotation(child.Transform().Rotation(),
                       Kiln::Space::Nlerp(fromRotation, Kiln::Space::FromEuler({0, 90, 0}), 0.5f));
}

TEST_F(TransformExtensionsTest, BlendFactorIsLimitedToZeroAndOne) {
    const TransformData record({4, 5, 6}, {0, 60, 0}, {2, 2, 2}, false);
    const Kiln::Vec3 position = child.Transform().LocalPosition();
    const Kiln::Quat rotation = child.Transform().LocalRotation();
    const Kiln::Vec3 scale = child.Transform().LocalScale();

    // NaN must count as zero. It compares false with everything, so a plain clamp would let it
    // through and spoil the transform.
    for (const float nothing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TransformExtensions::ApplyTransformDataLerp(child.Transform(), record, nothing, &offset.Transform());
        // Compared exactly, not within a tolerance: a factor of zero must leave the stored values
        // as they were.
        EXPECT_EQ(child.Transform().LocalPosition(), position) << nothing;
        EXPECT_EQ(child.Transform().LocalRotation(), rotation) << nothing;
        EXPECT_EQ(child.Transform().LocalScale(), scale) << nothing;
    }

    TransformExtensions::ApplyTransformDataLerp(child.Transform(), record, 7.0f, &offset.Transform());
    // A factor of 7 acts as 1 and lands on the destination, (4, 5, 6) plus (10, 100, 0), instead
    // of going past it.
    KilnTests::ExpectNear(child.Transform().Position(), {14, 105, 6});
    ExpectSameRotation(child.Transform().Rotation(), Kiln::Space::FromEuler({0, 60, 0}));
    KilnTests::ExpectNear(child.Transform().LocalScale(), {2, 2, 2});
}

TEST_F(TransformExtensionsTest, RepeatedStepsApproachWithoutOvershooting) {
    const TransformData record({0, 0, 10}, false);
    // Without the scaled and turned parent, world and local positions are the same, and no
    // rounding from converting between them can disturb the comparisons of one step with the next.
    child.Transform().SetParent(nullptr);
    child.Transform().SetPosition({0, 0, 0});
    float last = 0;
    for (int frame = 0; frame < 200; ++frame) {
        TransformExtensions::ApplyTransformDataLerp(child.Transform(), record, 0.1f);
        const float z = child.Transform().Position().z;
        // Equality is allowed because the steps shrink until a float no longer changes. Each
        // closes a tenth of the gap, giving 1, 1.9, 2.71 and so on, and after 200 steps the exact
        // remainder is far below the final tolerance.
        EXPECT_GE(z, last);
        EXPECT_LE(z, 10.0f);
        last = z;
    }
    EXPECT_NEAR(last, 10.0f, 1e-3f);
}
