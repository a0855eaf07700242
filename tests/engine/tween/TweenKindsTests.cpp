/*
 * Checks what each kind of tween writes to its target, how eases shape the progress, and when
 * start values are taken. Two tables drive the broad checks: every row starts a tween, steps to
 * fixed points of its duration and compares the value read back. The remaining tests cover the
 * default ease, the direction of rotation, delays and degenerate durations. Targets are reused
 * between passes, so the tests reset them before creating the next tween.
 */
#include "TweenFixture.hpp"

#include <functional>
#include <string>

namespace {

using Kiln::SceneObject;
using Kiln::TweenSystem;
using Kiln::Vec3;
using TweenTesting::Linear;

class TweenKinds : public TweenTesting::TweenFixture {
protected:
    float value = 2; // written by the float tween's setter
};

float Yaw(const Kiln::Quat& rotation) {
    return Kiln::Space::ToEuler(rotation).y;
}

// One row of the table: how to start a tween, how to read its result, and the values expected
// after 0, 0.5 and 1 s. The reader gets both the object and the float, so the float tween, which
// changes nothing on the object, fits the same loop.
struct KindCase {
    std::string name;
    std::function<Kiln::TweenHandle(TweenSystem&, SceneObject&, float&)> start;
    std::function<float(const SceneObject&, float)> read;
    float atStart, atMiddle, atEnd;
};

// The object sits under a parent at (100, 0, 0) turned 90 degrees of yaw, so world and local values differ.
TEST_F(TweenKinds, EachKindAtStartMiddleAndEnd) {
    // The control points are unevenly spaced on purpose. At curve parameter 0.5, x would be (100 +
    // 303 + 306 + 110) / 8 = 102.375, but the table expects 105, half the distance, so progress
    // must follow length along the path.
    const Kiln::BezierSegment straight{{100, 0, 0}, {101, 0, 0}, {102, 0, 0}, {110, 0, 0}};
    const KindCase cases[] = {
        {"local position",
         [](auto& t, auto& o, auto&) {
             return t.MoveLocal(o, {10, 0, 0}, 1, Linear());
         },
         [](const auto& o, float) { return o.Transform().LocalPosition().x; }, 0, 5, 10},
        {"world position",
         [](auto& t, auto& o, auto&) {
             return t.Move(o, {100, 0, 20}, 1, Linear());
         },
         [](const auto& o, float) { return o.Transform().Position().z; }, 0, 10, 20},
        {"local rotation",
         [](auto& t, auto& o, auto&) {
             return t.RotateLocal(o, {0, 60, 0}, 1, Linear());
         },
         [](const auto& o, float) { return Yaw(o.Transform().LocalRotation()); }, 0, 30, 60},
        {"world rotation",
         [](auto& t, auto& o, auto&) {
             // The untouched object inherits the parent's 90 degrees, so the world yaw goes from
             // 90 to 180 and passes 135 halfway.
             return t.Rotate(o, {0, 180, 0}, 1, Linear());
         },
         [](const auto& o, float) { return Yaw(o.Transform().Rotation()); }, 90, 135, 180},
        {"scale",
         [](auto& t, auto& o, auto&) {
             return t.Scale(o, Vec3{3, 1, 1}, 1, Linear());
         },
         [](const auto& o, float) { return o.Transform().LocalScale().x; }, 1, 2, 3},
        {"uniform scale", [](auto& t, auto& o, auto&) { return t.Scale(o, 0.0f, 1, Linear()); },
         [](const auto& o, float) { return o.Transform().LocalScale().y; }, 1, 0.5f, 0},
        {"float",
         [](auto& t, auto& o, float& v) {
             // The setter keeps a reference to the fixture's member, which outlives this lambda's
             // call and the tween.
             return t.Float(
                 &o, 2, 4, 1, [&v](float x) { v = x; }, Linear());
         },
         [](const auto&, float v) { return v; }, 2, 3, 4},
        {"bezier path",
         [&](auto& t, auto& o, auto&) { return t.MoveAlongCurve(o, straight, 1, 32, Linear()); },
         [](const auto& o, float) { return o.Transform().Position().x; }, 100, 105, 110},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset must come before the tween is created, because an undelayed tween takes its
        // start value at creation. The previous row leaves its end pose behind, such as a scale of
        // 0.
        object.Transform().SetLocalPosition({0, 0, 0});
        object.Transform().SetLocalRotation(Kiln::QuatIdentity);
        object.Transform().SetLocalScale({1, 1, 1});
        const Kiln::TweenHandle handle = c.start(tweens, object, value);
        // A zero-length update applies the start value without advancing the tween.
        Step(0);
        EXPECT_NEAR(c.read(object, value), c.atStart, 1e-3f);
        Step(0.5f);
        EXPECT_NEAR(c.read(object, value), c.atMiddle, 0.02f);
        EXPECT_TRUE(handle.IsActive());
        Step(0.5f);
        EXPECT_NEAR(c.read(object, value), c.atEnd, 1e-3f);
        EXPECT_FALSE(handle.IsActive());
    }
}

// One ease with its expected progress at a quarter and at half of the duration. An empty optional
// leaves the ease unset, which selects the system's default.
struct EaseCase {
    std::optional<Kiln::Ease> ease;
    float atQuarter, atMiddle;
};

TEST_F(TweenKinds, EasesShapeTheProgressAndNoEaseMeansTheDefault) {
    const EaseCase cases[] = {
        {Kiln::Ease::Linear, 0.25f, 0.5f},
        {Kiln::Ease::InQuad, 0.0625f, 0.25f},
        {Kiln::Ease::InCubic, 0.015625f, 0.125f},
        {Kiln::Ease::InOutSine, 0.1464466f, 0.5f},
        {Kiln::Ease::OutBounce, 0.4726562f, 0.765625f},
        {std::nullopt, 0.4375f, 0.75f}, // OutQuad
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.ease ? std::string(Kiln::EnumName(*c.ease)) : "default");
        root.Transform().SetLocalPosition({0, 0, 0});
        Kiln::TweenOptions options;
        if (c.ease) {
            options.SetEase(*c.ease);
        }
        tweens.MoveLocal(root, {8, 0, 0}, 2, std::move(options));
        Step(0);
        EXPECT_FLOAT_EQ(root.Transform().LocalPosition().x, 0);
        // The duration is 2 s, so 0.5 s is a quarter of it. InQuad gives 0.25 squared, 0.0625, and
        // thus x = 0.5; the default OutQuad gives 1 - 0.75 squared, 0.4375, and thus x = 3.5.
        Step(0.5f);
        EXPECT_NEAR(root.Transform().LocalPosition().x, 8 * c.atQuarter, 1e-4f);
        Step(0.5f);
        EXPECT_NEAR(root.Transform().LocalPosition().x, 8 * c.atMiddle, 1e-4f);
        Step(1);
        // Compared exactly: the last update must land on the target itself, with no rounding left
        // over from the ease.
        EXPECT_EQ(root.Transform().LocalPosition().x, 8);
    }
}

TEST_F(TweenKinds, ChangingTheDefaultEaseAffectsOnlyTweensCreatedAfterwards) {
    EXPECT_EQ(tweens.DefaultEase(), Kiln::Ease::OutQuad);
    tweens.MoveLocal(root, {1, 0, 0}, 1);
    tweens.SetDefaultEase(Kiln::Ease::Linear);
    tweens.MoveLocal(object, {1, 0, 0}, 1);
    Step(0.5f);
    // The ease is settled at creation: this tween keeps OutQuad, 1 - 0.5 squared = 0.75, although
    // the default changed before its first update.
    EXPECT_FLOAT_EQ(root.Transform().LocalPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(object.Transform().LocalPosition().x, 0.5f);
}

TEST_F(TweenKinds, RotationTakesTheShortestWay) {
    for (bool inWorld : {false, true}) {
        SCOPED_TRACE(inWorld ? "world" : "local");
        // From 350 to 10 the short way is 20 degrees through 0, the long way 340. Each tenth of a
        // second should turn 2 degrees, so the fifth step lands on 0.
        root.Transform().SetEulerAngles({0, 350, 0});
        if (inWorld) {
            tweens.Rotate(root, {0, 10, 0}, 1, Linear());
        } else {
            tweens.RotateLocal(root, {0, 10, 0}, 1, Linear());
        }
        for (int i = 1; i <= 10; ++i) {
            Step(0.1f);
            const float yaw = root.Transform().EulerAngles().y;
            // Through 0, never through 180: always within 10 degrees of 0.
            EXPECT_LE(std::abs(Kiln::Space::DeltaAngle(0, yaw)), 10.01f) << "step " << i << " yaw " << yaw;
            if (i == 5) {
                EXPECT_NEAR(Kiln::Space::DeltaAngle(0, yaw), 0, 1e-3f);
            }
        }
        EXPECT_NEAR(root.Transform().EulerAngles().y, 10, 1e-3f);
    }
}

TEST_F(TweenKinds, StartValueIsTakenAtCreationWithoutDelay) {
    tweens.MoveLocal(root, {10, 0, 0}, 1, Linear());
    root.Transform().SetLocalPosition({100, 0, 0}); // after creation: the tween already has its start
    Step(0.5f);
    // Halfway from 0 to 10. Had the tween started from the 100 set above, it would be at 55.
    EXPECT_FLOAT_EQ(root.Transform().LocalPosition().x, 5);
}

TEST_F(TweenKinds, StartValueIsTakenWhenTheDelayRunsOut) {
    tweens.MoveLocal(root, {10, 0, 0}, 1, Kiln::TweenOptions().SetDelay(0.5f).SetEase(Kiln::Ease::Linear));
    Step(0.25f);
    root.Transform().SetLocalPosition({4, 0, 0}); // during the delay: untouched, and becomes the start
    Step(0.1f);
    // Only 0.35 s of the 0.5 s delay have passed, so the tween must not have written anything yet.
    EXPECT_FLOAT_EQ(root.Transform().LocalPosition().x, 4);
    Step(0.4f); // the delay ends 0.15 s into this step, and that time counts toward the tween
    EXPECT_NEAR(root.Transform().LocalPosition().x, 4 + 6 * 0.25f, 1e-4f);
}

TEST_F(TweenKinds, ZeroOrNanDurationJumpsToTheEndOnTheFirstUpdate) {
    // NaN has its own pass because every ordered comparison with it is false, so a check that
    // catches 0 and -1 can still let it through.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        root.Transform().SetLocalPosition({0, 0, 0});
        int completed = 0;
        tweens.MoveLocal(root, {3, 0, 0}, duration, Kiln::TweenOptions().OnComplete([&] { ++completed; }));
        Step(1.0f / 60.0f);
        EXPECT_EQ(root.Transform().LocalPosition().x, 3);
        EXPECT_EQ(completed, 1);
    }
}

} // namespace
