/*
 * Sends a tooth to a part of a breakable object and follows it through flight, turning, biting and
 * release. The fixture holds one breakable object with two parts and one tooth that has already
 * lived through a frame. A tooth is given a part by a curved flight or by a push away from the
 * centre, reports ready when that tween is over, and from then on closes in on the biting place
 * beside its part. The expected positions are worked out by hand from the fixture's geometry, so
 * changing the layout or the tuning means recalculating them.
 */
#include "ObjectiveTestWorld.hpp"

#include "core/Space.hpp"
#include "tween/BezierPath.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <cmath>

using ObjectiveTesting::ObjectiveTestWorld;
using Varnholt::Gameplay::FracturedObject;
using Varnholt::Gameplay::Teeth;

namespace {

// A breakable object at (10, 0, 10) with root scale 2 and parts at local (+-1, 0, 0): the parts stand at
// (12, 0, 10) and (8, 0, 10), the centre at (10, 0, 10), and a biting place lies
// biteOffset * 2 * 0.5 = 2 units beyond its part.
class TeethTest : public ::testing::Test {
protected:
    TeethTest() {
        Kiln::SceneObject& root = runner.world.CreateObject("Breakable");
        root.Transform().SetPosition({10, 0, 10});
        root.Transform().SetLocalScale({2, 2, 2});
        broken = &root.AddComponent<FracturedObject>();
        right = &runner.world.CreateObject("Right", &root.Transform());
        right->Transform().SetLocalPosition({1, 0, 0});
        left = &runner.world.CreateObject("Left", &root.Transform());
        left->Transform().SetLocalPosition({-1, 0, 0});
        // Called once both parts are in place, because it fixes the centre at (10, 0, 10). Moving
        // a part afterwards does not move that centre, and the biting test relies on this.
        broken->Initialize();

        Kiln::SceneObject& toothObject = runner.world.CreateObject("Tooth");
        animator = &toothObject.AddComponent<Kiln::Animator>();
        tooth = &toothObject.AddComponent<Teeth>();
        runner.Step(); // first frame
    }

    Kiln::Transform& ToothTransform() { return tooth->Transform(); }

    // Frames of 1/60 s summed in floats may fall just short of a whole duration: allow one frame more.
    void StepThroughTween(float seconds) {
        // Rounded, not cut off: 1/60 s times 60 can come out just below 1 in floats, and a plain
        // cast would then run no frame at all.
        runner.Steps(static_cast<int>(std::lround(seconds * 60)));
        // At most one spare frame is given, so a tween that really lasts too long still fails the
        // caller's check of IsReady.
        if (!tooth->IsReady()) {
            runner.Step();
        }
    }

    ObjectiveTestWorld runner;
    FracturedObject* broken = nullptr;
    Kiln::SceneObject* right = nullptr;
    Kiln::SceneObject* left = nullptr;
    Kiln::Animator* animator = nullptr;
    Teeth* tooth = nullptr;
};

TEST_F(TeethTest, IdlePhaseAdvancesAndRestartsAtExactlyZero) {
    const float start = tooth->IdleTime();
    // The starting phase is random within [0, 1), so the next step is computed from it. With a
    // start of 0.3 the frame lasts 0.75 / 1.5 = 0.5 s and carries the phase to 1.05.
    ASSERT_GE(start, 0.0f);
    ASSERT_LT(start, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Teeth::IdleTimeNumber), start);

    // A frame that carries the phase to 1.05 drops the excess.
    runner.Step((1.05f - start) / Teeth::IdleSpeed);
    // Compared exactly: the phase goes back to 0 and does not keep the 0.05 left over.
    EXPECT_EQ(tooth->IdleTime(), 0.0f);
    EXPECT_EQ(animator->GetFloat(Teeth::IdleTimeNumber), 0.0f);

    // From 0, a frame of 0.2 s at an IdleSpeed of 1.5 gives 0.3.
    runner.Step(0.2f);
    EXPECT_FLOAT_EQ(tooth->IdleTime(), 0.3f);
}

TEST_F(TeethTest, IdleTeethDrawTheirOwnPhases) {
    std::vector<float> phases;
    for (int i = 0; i < 4; ++i) {
        Kiln::SceneObject& object = runner.world.CreateObject("Tooth " + std::to_string(i));
        object.AddComponent<Teeth>();
    }
    runner.Step();
    phases.reserve(4);
    for (int i = 0; i < 4; ++i) {
        phases.push_back(
            runner.world.FindByName("Tooth " + std::to_string(i))->GetComponent<Teeth>()->IdleTime());
    }
    std::sort(phases.begin(), phases.end());
    // After sorting, equal phases would be neighbours, so finding no equal pair proves that all
    // four differ.
    EXPECT_EQ(std::adjacent_find(phases.begin(), phases.end()), phases.end());
}

TEST_F(TeethTest, FlightFollowsTheCurveFromTheToothToTheBitingPlace) {
    // The tooth stands at the origin facing +z; the two draws (side, then lift) come from a known seed.
    runner.world.Random().Seed(42);
    // Repeats the tooth's draws on a separate generator with the same seed. The two ranges must be
    // drawn in the same order as the tooth draws them, and nothing else may draw from the world's
    // generator between the seeding and the call that starts the flight.
    Kiln::Random mirror(42);
    const float side = mirror.Range(-4.0f, 4.0f);
    const float lift = mirror.Range(0.0f, 6.0f);

    tooth->SetTargetWithBezierPath(*right);
    EXPECT_EQ(tooth->TargetPart(), right);
    EXPECT_EQ(tooth->BrokenObject(), broken);
    EXPECT_FALSE(tooth->IsReady());
    EXPECT_TRUE(animator->GetBool(Teeth::IsBitingFlag));
    EXPECT_EQ(animator->TriggerCount(Teeth::BiteTrigger), 1);

    Kiln::BezierSegment curve;
    curve.start = {0, 0, 0};
    // One unit ahead of the tooth along its facing, then moved by the draws: side along x and lift
    // along y.
    curve.control1 = Kiln::Vec3{0, 0, 1} + Kiln::Vec3{side, lift, 0};
    curve.control2 = {13, 0, 10}; // one unit outside the part
    // The part stands at x = 12 and the biting place is 2 units further out, so the flight ends at
    // x = 14.
    curve.end = {14, 0, 10};
    Kiln::BezierPath path;
    path.Build(curve, Teeth::FlightResolution);

    const int frames = static_cast<int>(ObjectiveTesting::Delay * 60);
    for (int frame = 1; frame < frames; ++frame) {
        runner.Step();
        ASSERT_FALSE(tooth->IsReady()) << "frame " << frame;
        // Samples the flight at frames 15, 30 and 45. The fraction frame / 60 fits only while
        // Delay is one second; another delay would need frame / frames.
        if (frame % 15 == 0) {
            // Linear ease: constant speed along the measured curve.
            KilnTests::ExpectNear(ToothTransform().Position(), path.PointAtFraction(frame / 60.0f), 1e-3f);
        }
    }
    // Runs the last frame of the flight, with one spare for the float sum.
    StepThroughTween(1.0f / 60.0f);
    EXPECT_TRUE(tooth->IsReady());
    KilnTests::ExpectNear(ToothTransform().Position(), {14, 0, 10});
}

TEST_F(TeethTest, AFlightTargetHoldsThePartsSideOfTheFlight) {
    // A whole stack shares one target per part: it must hold what the tooth would have worked out.
    Kiln::SceneObject& loose = runner.world.CreateObject("Loose");
    loose.Transform().SetPosition({3, 1, 2});
    struct Case {
        Kiln::SceneObject* part;
        FracturedObject* broken;
        Kiln::Vec3 outward;
        Kiln::Vec3 bitingPlace;
    };
    // The left part stands at x = 8 and its outward side is -x, so its biting place is 8 - 2 = 6.
    const Case cases[] = {
        {right, broken, {1, 0, 0}, {14, 0, 10}},
        {left, broken, {-1, 0, 0}, {6, 0, 10}},
        {&loose, nullptr, {0, 0, 0}, {3, 1, 2}}, // outside any breakable object: bites the part itself
    };
    for (const Case& c : cases) {
        const Teeth::FlightTarget target = Teeth::FlightTargetOf(*c.part);
        SCOPED_TRACE(c.part->Name());
        EXPECT_EQ(target.part, c.part);
        EXPECT_EQ(target.broken, c.broken);
        // The raw pointers and the references must name the same objects. For the loose part both
        // forms of the breakable object are null.
        EXPECT_EQ(target.partRef.Get(), c.part);
        EXPECT_EQ(target.brokenRef.Get(), c.broken);
        EXPECT_EQ(target.flightTime, ObjectiveTesting::Delay);
        KilnTests::ExpectNear(target.partPosition, c.part->Transform().Position());
        KilnTests::ExpectNear(target.outward, c.outward);
        KilnTests::ExpectNear(target.bitingPlace, c.bitingPlace);
    }
}

TEST_F(TeethTest, TurnsTowardsItsPartByAFractionOfTheWayEachFrame) {
    tooth->SetTargetWithBezierPath(*left);
    const Kiln::Quat before = ToothTransform().Rotation();
    runner.Step();
    const Kiln::Vec3 position = ToothTransform().Position();
    // The direction is taken from where the tooth stands after the frame, since the flight moves
    // it in the same frame in which it turns.
    const Kiln::Quat look = Kiln::Space::LookRotation(left->Transform().Position() - position);
    // A frame of 1/60 s covers 3/60 = 0.05 of the way from the old rotation to the look direction.
    const Kiln::Quat expected = Kiln::Space::Nlerp(before, look, 3.0f / 60.0f);
    const Kiln::Quat actual = ToothTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // when the two agree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
    EXPECT_GT(std::abs(glm::dot(actual, look)), std::abs(glm::dot(before, look)));

    runner.Step(1.0f); // min(1, 3 x frame time): a long frame turns it all the way
    const Kiln::Quat faced =
        Kiln::Space::LookRotation(left->Transform().Position() - ToothTransform().Position());
    EXPECT_NEAR(std::abs(glm::dot(ToothTransform().Rotation(), faced)), 1.0f, 1e-4f);
}

TEST_F(TeethTest, BitingToothClosesInOnAMovingPartAndJumpsOnALongFrame) {
    tooth->SetTargetWithBezierPath(*right);
    StepThroughTween(ObjectiveTesting::Delay);
    ASSERT_TRUE(tooth->IsReady());

    // The part moves; the centre stays where Initialize put it.
    right->Transform().SetPosition({10, 0, 14});
    // Seen from the centre (10, 0, 10) the part now lies along +z, so the outward side has turned
    // with it and the biting place is 2 units beyond z = 14.
    const Kiln::Vec3 bitingPlace{10, 0, 16};
    const Kiln::Vec3 from = ToothTransform().Position();
    // One frame closes only a share of the remaining gap, the speed times the frame time, so the
    // approach slows down as the tooth gets nearer.
    runner.Step();
    KilnTests::ExpectNear(ToothTransform().Position(),
                          from + (bitingPlace - from) * (ObjectiveTesting::GoingTargetSpeed / 60.0f));

    runner.Step(1.0f / ObjectiveTesting::GoingTargetSpeed); // the fraction reaches 1
    KilnTests::ExpectNear(ToothTransform().Position(), bitingPlace);
}

TEST_F(TeethTest, SettingTheSamePartKeepsTheBreakableObjectFoundBefore) {
    Kiln::SceneObject& otherRoot = runner.world.CreateObject("Other");
    auto& other = otherRoot.AddComponent<FracturedObject>();
    Kiln::SceneObject& otherPart = runner.world.CreateObject("Other Part", &otherRoot.Transform());

    tooth->SetTargetPart(right);
    EXPECT_EQ(tooth->BrokenObject(), broken);
    // From here the part's parents lead to the other object. A fresh look-up would find that one,
    // so getting the first object back shows that no look-up took place.
    right->Transform().SetParent(&otherRoot.Transform());
    tooth->SetTargetPart(right); // the same part: no new look-up
    EXPECT_EQ(tooth->BrokenObject(), broken);
    tooth->SetTargetPart(&otherPart);
    EXPECT_EQ(tooth->BrokenObject(), &other);
    // Clears the part only. The breakable object stays as the last look-up left it, so it must not
    // be read as a sign that the tooth has a target.
    tooth->SetTargetPart(nullptr); // none keeps the object
    EXPECT_EQ(tooth->BrokenObject(), &other);
    EXPECT_EQ(tooth->TargetPart(), nullptr);
}

TEST_F(TeethTest, ADestroyedTargetStopsTheToothAndCanStillBeCleared) {
    tooth->SetTargetWithBezierPath(*right);
    StepThroughTween(ObjectiveTesting::Delay);
    // The part goes away without the tooth being told. TargetPart must then read as null and not
    // lead to the destroyed object.
    runner.world.Destroy(*right);
    runner.Step();
    EXPECT_EQ(tooth->TargetPart(), nullptr);
    const Kiln::Vec3 position = ToothTransform().Position();
    const Kiln::Quat rotation = ToothTransform().Rotation();
    runner.Steps(10);
    // Compared exactly after ten frames: without a part the tooth neither creeps on towards the
    // old place nor turns.
    EXPECT_EQ(ToothTransform().Position(), position);
    EXPECT_EQ(ToothTransform().Rotation(), rotation);

    // Clearing must also work when the part is already gone, because the biting flag still has to
    // be lowered.
    tooth->ClearTarget();
    EXPECT_FALSE(animator->GetBool(Teeth::IsBitingFlag));
    EXPECT_EQ(tooth->TargetPart(), nullptr);
}

TEST_F(TeethTest, ClearTargetLetsGoOfALivePart) {
    tooth->SetTargetWithBezierPath(*right);
    StepThroughTween(ObjectiveTesting::Delay);
    tooth->ClearTarget();
    EXPECT_EQ(tooth->TargetPart(), nullptr);
    EXPECT_FALSE(animator->GetBool(Teeth::IsBitingFlag));
    // The part is still alive and is moved far off, so a tooth that had kept following it would
    // leave its place within these frames.
    right->Transform().SetPosition({0, 5, 0});
    const Kiln::Vec3 position = ToothTransform().Position();
    runner.Steps(5);
    EXPECT_EQ(ToothTransform().Position(), position);
}

// A starting place for the tooth and the place the push should leave it in. The push is measured
// from the centre (10, 0, 10), not from the part.
struct BackForceCase {
    // Becomes the end of the test's name in GoogleTest, so it must be unique and made of letters
    // and digits.
    const char* name;
    Kiln::Vec3 start;
    Kiln::Vec3 end;
};

class TeethBackForce : public TeethTest, public ::testing::WithParamInterface<BackForceCase> {};

TEST_P(TeethBackForce, PushesThreeUnitsOutFromTheCentreThenBites) {
    runner.Data().objectiveSettings.goingTargetSpeed = 0; // hold the tooth where the push leaves it
    ToothTransform().SetPosition(GetParam().start);
    tooth->SetTargetWithBackForce(*left);
    EXPECT_EQ(tooth->TargetPart(), left);
    EXPECT_FALSE(tooth->IsReady());
    EXPECT_EQ(animator->TriggerCount(Teeth::BiteTrigger), 1);
    EXPECT_EQ(animator->FindParameter(Teeth::IsBitingFlag), nullptr); // the flag is left alone

    // The cast cuts off any fraction of a frame. The tooth must be unready one frame before this
    // count, and the step that follows allows one frame beyond it.
    const int frames = static_cast<int>(Teeth::BackForceTimeFactor * ObjectiveTesting::Delay * 60);
    runner.Steps(frames - 1);
    EXPECT_FALSE(tooth->IsReady());
    StepThroughTween(1.0f / 60.0f);
    EXPECT_TRUE(tooth->IsReady());
    KilnTests::ExpectNear(ToothTransform().Position(), GetParam().end);
}

// Outside lies on the +z side, so z goes from 14 to 17. Near is only half a unit from the centre
// and still moves the full 3, from 10.5 to 13.5, so the length of the push does not depend on the
// distance. AtTheCentre has no direction to be pushed in and stays where it is.
INSTANTIATE_TEST_SUITE_P(Teeth, TeethBackForce,
                         ::testing::Values(BackForceCase{"Outside", {10, 0, 14}, {10, 0, 17}},
                                           BackForceCase{"Near", {10.5f, 0, 10}, {13.5f, 0, 10}},
                                           BackForceCase{"AtTheCentre", {10, 0, 10}, {10, 0, 10}}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
