// The camera rig: entering states, following, turning with and looking at the target, framing the fit
// transforms and shaking, on a rig built in code (a root with the rig component, the camera below it).
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "core/Space.hpp"
#include "render/Camera.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Quillbeam::Data::CameraStateData;
using Quillbeam::Gameplay::Camera::CameraScript;

// One tolerance serves for positions, angles and fields of view alike.
constexpr float Tolerance = 1e-3f;

float AngleBetween(const Kiln::Quat& a, const Kiln::Quat& b) {
    return Kiln::Space::AngleBetween(a, b);
}

class CameraScriptTest : public ::testing::Test {
protected:
    CameraScriptTest() {
        // The whole rig is built in one batch, with the camera in place before the rig component
        // is added. The first test expects the rig to have found that camera without a frame being
        // run.
        flow.world.BeginBatch();
        rigObject = &flow.world.CreateObject("Rig");
        cameraObject = &flow.world.CreateObject("Camera", &rigObject->Transform());
        cameraObject->Transform().SetLocalPosition({0, 5, -10});
        camera = &cameraObject->AddComponent<Kiln::Camera>();
        camera->SetFieldOfView(60);
        rig = &rigObject->AddComponent<CameraScript>();
        targetObject = &flow.world.CreateObject("Target");
        targetObject->Transform().SetPosition({4, 0, 20});
        flow.world.EndBatch();
    }

    // Makes a new state on each call. The rig shares the object it is given instead of copying it,
    // so a test can change a state after entering it and see the effect in the next frame.
    static std::shared_ptr<CameraStateData> State() { return std::make_shared<CameraStateData>(); }
    Kiln::Transform& Target() { return targetObject->Transform(); }
    Kiln::Transform& RigTransform() { return rigObject->Transform(); }
    Kiln::Transform& CameraTransform() { return cameraObject->Transform(); }

    // Enters the state and runs frames until its entry animation has completed.
    void Enter(std::shared_ptr<CameraStateData> state) {
        rig->SetCameraState(std::move(state));
        // The limit ends the loop for a state that never completes; at 1/60 s a frame it allows
        // ten seconds.
        for (int i = 0; i < 600 && !rig->IsStateChanged(); ++i) {
            flow.Step();
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the test still
        // runs on after reporting the failure.
        ASSERT_TRUE(rig->IsStateChanged());
    }

    FlowTesting::FlowTestWorld flow;
    Kiln::SceneObject* rigObject = nullptr;
    Kiln::SceneObject* cameraObject = nullptr;
    Kiln::SceneObject* targetObject = nullptr;
    Kiln::Camera* camera = nullptr;
    CameraScript* rig = nullptr;
};

TEST_F(CameraScriptTest, RegistersItselfAndFindsItsCameraAtCreation) {
    EXPECT_EQ(CameraScript::Instance(), rig);
    EXPECT_EQ(rig->Camera(), camera);
    EXPECT_EQ(rig->Target(), nullptr);
    EXPECT_EQ(rig->CameraState(), nullptr);
    // No state has been entered yet, and that doesn't count as a completed entry.
    EXPECT_FALSE(rig->IsStateChanged());
}

TEST_F(CameraScriptTest, AnUneditedStateStartsNoTweenAndDoesNothingPerFrame) {
    const auto state = State();
    EXPECT_FLOAT_EQ(state->minZoomValue, 10);
    EXPECT_FLOAT_EQ(state->maxZoomValue, 40);
    EXPECT_FLOAT_EQ(state->maxZoomDistance, 50);
    EXPECT_FLOAT_EQ(state->zoomSpeed, 2);
    RigTransform().SetPosition({1, 2, 3});
    // A fit point and a target are both supplied, so the rig standing still below is due to the
    // switches being off and not to having nothing to act on.
    rig->fitTransforms.emplace_back(targetObject);
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 0u);

    flow.Steps(30);
    EXPECT_TRUE(rig->IsStateChanged()); // the empty entry sequence still completes
    KilnTests::ExpectNear(RigTransform().Position(), {1, 2, 3}, Tolerance);
    EXPECT_LT(AngleBetween(RigTransform().Rotation(), Kiln::QuatIdentity), Tolerance);
    KilnTests::ExpectNear(CameraTransform().LocalPosition(), {0, 5, -10}, Tolerance);
    EXPECT_LT(AngleBetween(CameraTransform().LocalRotation(), Kiln::QuatIdentity), Tolerance);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
}

TEST_F(CameraScriptTest, WithoutATargetOrWithNoStateNothingAnimates) {
    auto state = State();
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 1, 1};
    state->animationDuration = 1;
    rig->SetCameraState(state); // no target yet: stored, nothing starts
    EXPECT_EQ(rig->CameraState(), state);
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 0u);
    EXPECT_EQ(flow.tweens.ActiveSequenceCount(), 0u);

    rig->SetTarget(&Target());
    // Now there is a target but no state, the other half of the condition, and again no sequence
    // may start.
    rig->SetCameraState(nullptr);
    EXPECT_EQ(flow.tweens.ActiveSequenceCount(), 0u);
}

TEST_F(CameraScriptTest, EntryTweensEveryPlacementTheStateNamesTogether) {
    auto state = State();
    state->animationDuration = 0.5f;
    state->enableRootPosition = true;
    state->rootPosition = {1, 2, 3};
    state->enableRootRotation = true;
    state->rootRotation = {0, 90, 0};
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 3, -6};
    state->enableCameraRotation = true;
    state->cameraRotation = {20, 0, 0};
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    // One tween for each of the four placements, all started at once by SetCameraState before any
    // frame has run.
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 4u);
    EXPECT_FALSE(rig->IsStateChanged());

    flow.Steps(15); // half way: still entering
    EXPECT_FALSE(rig->IsStateChanged());
    // 31 frames in all, one more than the 30 that half a second takes, so that rounding in the
    // frame times can't leave the entry unfinished.
    flow.Steps(16);
    EXPECT_TRUE(rig->IsStateChanged());
    KilnTests::ExpectNear(RigTransform().Position(), {1, 2, 3}, Tolerance);
    KilnTests::ExpectNear(RigTransform().EulerAngles(), {0, 90, 0}, Tolerance);
    KilnTests::ExpectNear(CameraTransform().LocalPosition(), {0, 3, -6}, Tolerance);
    KilnTests::ExpectNear(CameraTransform().LocalEulerAngles(), {20, 0, 0}, Tolerance);
}

TEST_F(CameraScriptTest, FollowingAndLookAtTakeOverTheirTweens) {
    auto state = State();
    state->animationDuration = 0.5f;
    state->enableFollowing = true;
    state->enableRootPosition = true;
    state->enableLookAtTarget = true;
    state->enableCameraRotation = true;
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    // Following replaces the root position tween and looking at the target replaces the camera
    // rotation tween. If either ran as well, two sources would write the same value in each frame.
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 0u);
}

TEST_F(CameraScriptTest, RootTweenTargetsFollowTheLocalAndCopyFlags) {
    rigObject->Transform().SetParent(&flow.world.CreateObject("Holder").Transform());
    // The shifted parent separates the two spaces: reaching the target's world X of 4 takes a
    // local X of -96.
    rigObject->Transform().Parent()->SetPosition({100, 0, 0});
    Target().SetEulerAngles({0, 45, 0});
    auto state = State();
    state->isRootLocal = true;
    state->enableRootPosition = true;
    state->goToTargetPosition = true; // always world, even when local
    state->enableRootRotation = true;
    state->copyTargetRotation = true; // not consulted while local
    state->rootRotation = {0, 30, 0};
    rig->SetTarget(&Target());
    Enter(state);
    KilnTests::ExpectNear(RigTransform().Position(), Target().Position(), Tolerance);
    // The state's own 30 degrees, not the target's 45, since the copy flag is passed over for a
    // local root.
    KilnTests::ExpectNear(RigTransform().LocalEulerAngles(), {0, 30, 0}, Tolerance);

    // A second state with the local flag off, where the copy flag does count and the target's 45
    // degrees win over the state's rotation of zero.
    auto world = State();
    world->enableRootRotation = true;
    world->copyTargetRotation = true;
    Enter(world);
    KilnTests::ExpectNear(RigTransform().EulerAngles(), {0, 45, 0}, Tolerance);
}

TEST_F(CameraScriptTest, JumpsOntoAFirstTargetOnlyAfterTheEntryAnimationHasFinished) {
    auto state = State();
    state->enableFollowing = true; // smoothTime 0: following itself never moves the rig
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 2, -4};
    state->animationDuration = 1;
    rig->SetTarget(&Target()); // level start: the target comes before any state, no jump
    KilnTests::ExpectNear(RigTransform().Position(), {0, 0, 0}, Tolerance);
    rig->SetCameraState(state);

    Kiln::SceneObject& other = flow.world.CreateObject("Other");
    other.Transform().SetPosition({-7, 1, 50});
    // Ten of the entry's 60 frames, so the state is still being entered when the target changes.
    flow.Steps(10);
    // Going through null makes the next target a first one again; without this step it would be a
    // change from one target to another, which doesn't jump in any case.
    rig->SetTarget(nullptr);
    rig->SetTarget(&other.Transform()); // still entering: held back
    KilnTests::ExpectNear(RigTransform().Position(), {0, 0, 0}, Tolerance);

    // Now 70 frames have passed and the entry is over. The rig is still at the origin below, so
    // the jump that was held back has been dropped, not put off until the entry ended.
    flow.Steps(60);
    ASSERT_TRUE(rig->IsStateChanged());
    rig->SetTarget(&Target()); // from one target to another: never a jump
    KilnTests::ExpectNear(RigTransform().Position(), {0, 0, 0}, Tolerance);
    rig->SetTarget(nullptr);
    // The same change from null to a target as before, but after the entry, so this time the rig
    // moves at once.
    rig->SetTarget(&other.Transform());
    KilnTests::ExpectNear(RigTransform().Position(), {-7, 1, 50}, Tolerance);
}

TEST_F(CameraScriptTest, FollowingStepsByFrameTimeTimesSmoothTimeAndClampsX) {
    struct Case {
        float smoothTime;
        bool limit;
        Kiln::Vec3 expected;
    };
    // Target (4, 0, 20), rig at the origin, frames of 1/60 s.
    const Case cases[] = {
        {0, false, {0, 0, 0}},      // no step at all
        {30, false, {2, 0, 10}},    // half way
        {60, false, {4, 0, 20}},    // exactly on the target
        {600, true, {1.5f, 0, 20}}, // capped at 1, X clamped to [-1.5, 1.5]
    };
    // The share of the way per frame is smoothTime / 60, at most 1: 30 gives a half and 600 gives
    // 10, cut to 1. In the row for 60 the rig reaches an X of 4 although the bounds are set to
    // 1.5, because the limit switch is off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothTime);
        // All cases use the same rig, so each has to start again from the origin.
        RigTransform().SetPosition({0, 0, 0});
        auto state = State();
        state->enableFollowing = true;
        state->smoothTime = c.smoothTime;
        state->enableFollowingLimit = c.limit;
        state->minFollowX = -1.5f;
        state->maxFollowX = 1.5f;
        rig->SetTarget(&Target());
        rig->SetCameraState(state);
        flow.Step();
        KilnTests::ExpectNear(RigTransform().Position(), c.expected, Tolerance);
    }
}

TEST_F(CameraScriptTest, FollowingRotationFrom350To10TurnsBackThrough340) {
    RigTransform().SetEulerAngles({0, 350, 0});
    Target().SetEulerAngles({0, 10, 0});
    auto state = State();
    state->enableFollowingRotation = true;
    state->smoothTime = 0.6f; // a step of 1/100 of the way per frame
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    flow.Step();
    // The angle is blended as a plain number: 350 + (10 - 350) / 100 = 346.6. Taking the shorter
    // way round would give 350 + 20 / 100 = 350.2.
    EXPECT_NEAR(RigTransform().EulerAngles().y, 346.6f, Tolerance); // backwards, not forward to 350.2

    // Changes the state the rig already holds. Half of the 340 degrees down from 350 ends at 180.
    state->smoothTime = 30; // half of the remaining way: the middle of the long arc
    RigTransform().SetEulerAngles({0, 350, 0});
    flow.Step();
    EXPECT_NEAR(RigTransform().EulerAngles().y, 180, Tolerance);
    // Each frame halves what is left, so the remaining 170 degrees are far below the tolerance
    // after 40 frames.
    flow.Steps(40);
    EXPECT_NEAR(RigTransform().EulerAngles().y, 10, Tolerance);
}

TEST_F(CameraScriptTest, LookAtTurnsTheCameraTowardTheTarget) {
    auto state = State();
    state->enableLookAtTarget = true;
    state->smoothTime = 60; // the whole way in one frame
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    flow.Step();
    // Taken after the step and in world space, from where the camera stands and not from the rig's
    // root.
    const Kiln::Vec3 toTarget = glm::normalize(Target().Position() - CameraTransform().Position());
    KilnTests::ExpectNear(CameraTransform().Forward(), toTarget, Tolerance);
}

TEST_F(CameraScriptTest, LookAtFromTheTargetOrStraightAboveItKeepsTheRotation) {
    auto state = State();
    state->enableLookAtTarget = true;
    state->smoothTime = 60;
    CameraTransform().SetEulerAngles({10, 20, 0});
    const Kiln::Quat before = CameraTransform().Rotation();
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    // At the target there is no direction to look in, and straight above or below it the direction
    // runs along the up axis, which leaves the turn about it undefined. In all three places the
    // camera must keep its rotation.
    const Kiln::Vec3 places[] = {Target().Position(), Target().Position() + Kiln::Vec3{0, 12, 0},
                                 Target().Position() - Kiln::Vec3{0, 3, 0}};
    for (const Kiln::Vec3& place : places) {
        CameraTransform().SetPosition(place);
        flow.Step();
        EXPECT_LT(AngleBetween(CameraTransform().Rotation(), before), Tolerance);
        EXPECT_FALSE(std::isnan(CameraTransform().Rotation().w));
    }
}

// Adds helpers for the fit transforms, the points the rig keeps in view by moving to their centre
// and adjusting the field of view.
class CameraFramingTest : public CameraScriptTest {
protected:
    Kiln::SceneObject& FitPoint(const Kiln::Vec3& position) {
        Kiln::SceneObject& point = flow.world.CreateObject("Fit");
        point.Transform().SetPosition(position);
        rig->fitTransforms.emplace_back(&point);
        return point;
    }
    // Switches on framing alone. No placement is named, so the entry has nothing to animate.
    std::shared_ptr<CameraStateData> Framing(float smoothTime) {
        auto state = State();
        state->enableFit = true;
        state->smoothTime = smoothTime;
        return state;
    }
};

TEST_F(CameraFramingTest, ZoomGoalComesFromTheSpreadAlongXOnly) {
    struct Case {
        Kiln::Vec3 second;
        float goal;
    };
    // The goal is 10 + 30 * min(spread / 50, 1), built from the state's default zoom bounds and
    // zoom distance: a spread of 25 gives 25, and 50 or more gives 40.
    const Case cases[] = {
        {{0, 100, 0}, 10}, // spread along Y alone: no zoom
        {{0, 0, 100}, 10}, // spread along Z alone: no zoom
        {{25, 0, 0}, 25},  // half the zoom distance: half way between the bounds
        {{-50, 9, 0}, 40}, // the zoom distance
        {{80, 0, 0}, 40},  // beyond it: capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        // The rig is shared by all cases, and points left from the one before would widen the
        // spread.
        rig->fitTransforms.clear();
        FitPoint({0, 0, 0});
        FitPoint(c.second);
        camera->SetFieldOfView(60);
        rig->SetTarget(&Target());
        Enter(Framing(0.3f));
        // Set back because the frames run by Enter may already have zoomed. The single step below
        // is then measured from exactly 60; toward a goal of 10 it reaches 60 - 50 / 30, about
        // 58.33.
        camera->SetFieldOfView(60);
        flow.Step();
        // The field of view closes frame time x zoomSpeed of its distance to the goal.
        EXPECT_NEAR(camera->FieldOfView(), 60 + (c.goal - 60) * (2.0f / 60.0f), Tolerance);
    }
}

TEST_F(CameraFramingTest, GlidesToTheCentreOfTheFitBoxAndWaitsForTheEntryAnimation) {
    FitPoint({-2, 0, 10});
    FitPoint({6, 4, 10});
    FitPoint({0, 0, 30});
    // The middle of the box around the points, not their average, which would be about (1.33,
    // 1.33, 16.67).
    EXPECT_EQ(rig->GetCenterFitTransforms(), Kiln::Vec3(2, 2, 20));
    // The width along X, from -2 to 6; the larger depth of 20 along Z is not counted.
    EXPECT_FLOAT_EQ(rig->GetGreatestDistanceFitTransforms(), 8);

    auto state = Framing(0.2f);
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 1, -1};
    state->animationDuration = 0.5f;
    rig->SetTarget(&Target());
    rig->SetCameraState(state);
    // A third of the half-second entry.
    flow.Steps(10);
    KilnTests::ExpectNear(RigTransform().Position(), {0, 0, 0}, Tolerance); // held back while entering
    flow.Steps(300);
    // The glide only comes ever closer to its goal, so these two checks allow more than the usual
    // tolerance.
    KilnTests::ExpectNear(RigTransform().Position(), {2, 2, 20}, 0.01f);
    // A spread of 8 out of 50 gives 10 + 30 * 0.16 = 14.8.
    EXPECT_NEAR(camera->FieldOfView(), 10 + 30 * (8.0f / 50.0f), 0.01f);
}

TEST_F(CameraFramingTest, SmoothTimeZeroSnapsWithoutNaN) {
    FitPoint({3, 1, 7});
    rig->SetTarget(&Target());
    // For framing, a smoothTime of zero means arriving at once, the opposite of following, where
    // zero means no movement at all.
    Enter(Framing(0));
    flow.Step();
    KilnTests::ExpectNear(RigTransform().Position(), {3, 1, 7}, 0.01f);
    EXPECT_FALSE(std::isnan(RigTransform().Position().x));
}

TEST_F(CameraFramingTest, CentreAndSpreadOfNoOrOnePoint) {
    // With no points the centre is the origin and not a value left over from an empty box; a
    // single point is its own centre and has no spread.
    EXPECT_EQ(rig->GetCenterFitTransforms(), Kiln::Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(rig->GetGreatestDistanceFitTransforms(), 0);
    FitPoint({5, -3, 2});
    EXPECT_EQ(rig->GetCenterFitTransforms(), Kiln::Vec3(5, -3, 2));
    EXPECT_FLOAT_EQ(rig->GetGreatestDistanceFitTransforms(), 0);
}

// Starts each test from an entered state with the camera at its rest rotation, which is where a
// shake has to bring it back to.
class CameraShakeTest : public CameraScriptTest {
protected:
    void SetUp() override {
        resting = State();
        // The state names this rotation but leaves enableCameraRotation off, so entering it
        // doesn't turn the camera. That is why the last line of SetUp turns it by hand.
        resting->cameraRotation = {15, 0, 0};
        rig->SetTarget(&Target());
        Enter(resting);
        CameraTransform().SetEulerAngles({15, 0, 0});
    }
    // The angle between the camera and its rest rotation. The 15 degrees here must match both
    // values in SetUp.
    float OffRest() const {
        return AngleBetween(cameraObject->Transform().Rotation(), Kiln::Space::FromEuler({15, 0, 0}));
    }
    std::shared_ptr<CameraStateData> resting;
};

TEST_F(CameraShakeTest, StopShakingBeforeAnyShakeDoesNothing) {
    // Away from the state's 15 degrees on purpose: a StopShaking that returned to rest without a
    // shake to end would turn the camera and fail.
    CameraTransform().SetEulerAngles({1, 2, 3});
    const Kiln::Quat before = CameraTransform().Rotation();
    rig->StopShaking();
    EXPECT_LT(AngleBetween(CameraTransform().Rotation(), before), Tolerance);
}

TEST_F(CameraShakeTest, ShakeEndsAtTheStatesCameraRotation) {
    rig->Shake(0.5f, 30);
    flow.Steps(10);
    // Ten frames into a shake of 30 the camera must be visibly off its rest; otherwise the check
    // after the end would prove nothing.
    EXPECT_GT(OffRest(), 0.5f);
    flow.Steps(30);
    EXPECT_LT(OffRest(), Tolerance);
}

TEST_F(CameraShakeTest, StopShakingReturnsToTheRestRotationAtOnce) {
    rig->Shake(2, 30);
    flow.Steps(10);
    ASSERT_GT(OffRest(), 0.5f);
    rig->StopShaking();
    // Checked before another frame runs, so the return happens inside the call. The five frames
    // after it show that the shake, with most of its two seconds left, doesn't go on.
    EXPECT_LT(OffRest(), Tolerance);
    flow.Steps(5);
    EXPECT_LT(OffRest(), Tolerance);
}

TEST_F(CameraShakeTest, EnteringAStateDuringAShakeKeepsTheShakenRotation) {
    rig->Shake(2, 30);
    flow.Steps(10);
    const Kiln::Quat shaken = CameraTransform().Rotation();
    ASSERT_GT(OffRest(), 0.5f);
    Enter(State()); // tweens nothing of the camera
    flow.Steps(5);
    // Entering a state ends the shake but restores nothing: the camera goes neither to the old
    // state's 15 degrees nor to the new state's zero.
    EXPECT_LT(AngleBetween(CameraTransform().Rotation(), shaken), Tolerance);
}

TEST_F(CameraShakeTest, EnteringAStateThatTurnsTheCameraDuringAShakeTweensFromTheShakenRotation) {
    rig->Shake(2, 30);
    flow.Steps(10);
    auto turning = State();
    turning->enableCameraRotation = true;
    turning->cameraRotation = {0, 40, 0};
    turning->animationDuration = 0.25f;
    Enter(turning);
    // Some 30 of the shake's 120 frames have passed by now, so a shake still running would pull
    // the camera off the new rotation.
    flow.Steps(5);
    KilnTests::ExpectNear(CameraTransform().LocalEulerAngles(), {0, 40, 0}, Tolerance);
}

} // namespace
