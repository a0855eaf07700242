/*
 * Checks which collider pairs produce trigger events, when the events arrive and in what order.
 * Each test places objects whose recorders write to the shared journal, runs steps or changes an
 * object between them, and compares the journal with the exact lines expected. Enters are found
 * during a step and delivered after it, while deactivating, disabling or destroying a collider
 * reports its leaves without waiting for a step. Several tests change the world from inside a
 * callback, where events of the same step are still waiting.
 */
#include "PhysicsTestWorld.hpp"

#include "core/Log.hpp"
#include "physics/SphereCollider.hpp"

namespace PhysicsTest {
namespace {

class Triggers : public PhysicsWorld {};

TEST_F(Triggers, ABodyPassingThroughAVolumeEntersAndLeavesOnBothSidesWithTheOtherCollider) {
    SceneObject& gate = Place("gate", {0, 0, 5}, true, Body::None, {2, 2, 2});
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Dynamic);
    BodyOf(runner).SetVelocity({0, 0, 10}); // 0.2 per step; the boxes first touch at z = 3.5
    const Collider* seenByGate = nullptr;
    // Keeps the collider itself, to show that the receiver is given the other object's collider
    // and not its own.
    RecorderOf(gate).onEntered = [&](Collider& other) { seenByGate = &other; };

    // 17 steps bring the runner to z = 3.4, just short of touching at 3.5; the next one brings it
    // to 3.6.
    Step(17);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_NEAR(runner.Transform().Position().z, 3.6f, 1e-4f);
    EXPECT_EQ(TakeJournal(), (Lines{"gate entered runner", "runner entered gate"}));
    EXPECT_EQ(seenByGate, runner.GetComponent<Kiln::BoxCollider>());

    // 32 steps in all put the runner at z = 6.4; step 33 takes it to 6.6, past the end of contact
    // at 6.5. Staying inside reports nothing.
    Step(14); // still inside up to z = 6.5
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner", "runner left gate"}));
    Step(10);
    EXPECT_TRUE(journal.empty());
}

struct PairCase {
    const char* name;
    bool firstTrigger;
    Body firstBody;
    bool secondTrigger;
    Body secondBody;
    // True when at least one side is a trigger and at least one side has a body, dynamic or
    // kinematic.
    bool reports;
};

class PairRule : public PhysicsWorld, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRule, APairReportsWhenOneIsATriggerAndOneHasABody) {
    const PairCase& c = GetParam();
    Place("first", {0, 0, 0}, c.firstTrigger, c.firstBody);
    // Unit boxes half a unit apart overlap from the start, so only the pair rule decides whether
    // the step reports.
    Place("second", {0.5f, 0, 0}, c.secondTrigger, c.secondBody);
    Step();
    const Lines expected = c.reports ? Lines{"first entered second", "second entered first"} : Lines{};
    EXPECT_EQ(journal, expected);
}

// The rows without a report each lack one half of the rule: the first two have no body, the next
// two have no trigger. The body may be on the trigger's own side, as in triggerWithBodyAndStatic.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairRule,
    ::testing::Values(PairCase{"twoTriggersWithoutBodies", true, Body::None, true, Body::None, false},
                      PairCase{"triggerAndStatic", true, Body::None, false, Body::None, false},
                      PairCase{"staticAndDynamicSolids", false, Body::None, false, Body::Dynamic, false},
                      PairCase{"kinematicAndDynamicSolids", false, Body::Kinematic, false, Body::Dynamic,
                               false},
                      PairCase{"triggerAndDynamic", true, Body::None, false, Body::Dynamic, true},
                      PairCase{"triggerAndKinematic", true, Body::None, false, Body::Kinematic, true},
                      PairCase{"triggerWithBodyAndStatic", true, Body::Dynamic, false, Body::None, true},
                      PairCase{"twoKinematicTriggers", true, Body::Kinematic, true, Body::Kinematic, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Triggers, AColliderBelongsToTheBodyUpItsHierarchyAndNeverPairsWithItsOwnBody) {
    SceneObject& gate = Place("gate", {0, 0, 0}, true, Body::None, {4, 4, 4});
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Place("shield", {0, 0, 0}, true, Body::None, {2, 2, 2}, &runner.Transform()); // a trigger on the body
    Place("hat", {0, 1, 0}, false, Body::None, {1, 1, 1}, &runner.Transform());
    Step();
    // Three pairs, each with the gate. The shield is a trigger that also overlaps the runner and
    // the hat, but all three belong to the runner's body, so nothing is reported between them.
    EXPECT_EQ(journal, (Lines{"gate entered runner", "runner entered gate", "gate entered shield",
                              "shield entered gate", "gate entered hat", "hat entered gate"}));
    (void)gate;
}

TEST_F(Triggers, DeactivatingInsideAVolumeReportsTheLeaveAtOnceToTheOtherSide) {
    Place("gate", {0, 0, 0}, true);
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Step();
    // Throws away the enters, so that the next check sees only the effect of the deactivation.
    TakeJournal();

    // No step follows before the check: the leave is sent from within this call.
    runner.SetActive(false);
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner"}))
        << "reported at once; the inactive side hears nothing";
    Step(3);
    EXPECT_TRUE(journal.empty());

    runner.SetActive(true);
    // Reactivating reports nothing by itself. The overlap is found afresh by the next step, which
    // then sends a new enter to both sides.
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"gate entered runner", "runner entered gate"}));
}

TEST_F(Triggers, DeactivatingTheVolumeReportsTheLeaveToWhatWasInside) {
    SceneObject& holder = world.CreateObject("holder");
    Place("gate", {0, 0, 0}, true, Body::None, {1, 1, 1}, &holder.Transform());
    Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Step();
    TakeJournal();
    // The gate becomes inactive with its holder and hears nothing, so the only line comes from the
    // runner.
    holder.SetActive(false); // through an ancestor
    EXPECT_EQ(TakeJournal(), (Lines{"runner left gate"}));
}

TEST_F(Triggers, DisablingTheColliderReportsTheLeaveToBothSides) {
    Place("gate", {0, 0, 0}, true);
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Step();
    TakeJournal();
    // Only the collider is switched off. The object stays active, so its recorder still hears the
    // leave, unlike after SetActive(false).
    runner.GetComponent<Kiln::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner", "runner left gate"}));
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, DisablingTheOnlyBodyEndsThePairAtTheNextStep) {
    Place("gate", {0, 0, 0}, true);
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Step();
    TakeJournal();
    // Both colliders still take part and overlap, but without a body the pair no longer meets the
    // rule; the next step notices this and ends it.
    BodyOf(runner).SetEnabled(false);
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner", "runner left gate"}));
}

TEST_F(Triggers, DestroyingInsideAVolumeReportsTheLeaveWithTheDestroyedColliderStillWhole) {
    SceneObject& gate = Place("gate", {0, 0, 0}, true);
    // Off centre, so the position read in the callback cannot be confused with the gate's or with
    // a default value.
    SceneObject& runner = Place("runner", {0.25f, 0, 0}, false, Body::Kinematic);
    Step();
    TakeJournal();
    std::string leftName;
    Vec3 leftCentre{-1};
    // Reads the name and bounds during the leave itself, which works only if the object and its
    // collider have not been torn down yet.
    RecorderOf(gate).onLeft = [&](Collider& other) {
        leftName = other.Object().Name();
        leftCentre = other.Bounds().center;
    };

    world.Destroy(runner);
    EXPECT_TRUE(journal.empty()) << "destruction takes effect at the end of the frame";
    // Carries out the queued destruction and reports the leave without a physics step. The
    // destroyed side is not told.
    world.FlushDestroyed();
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner"}));
    EXPECT_EQ(leftName, "runner");
    EXPECT_EQ(leftCentre, Vec3(0.25f, 0, 0));
    Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.BodyCount(), 0u);
}

TEST_F(Triggers, DestroyingOnlyTheColliderReportsTheLeaveToBothObjects) {
    Place("gate", {0, 0, 0}, true);
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    Step();
    TakeJournal();
    // The object and its recorder survive, so both sides hear the leave, in contrast to destroying
    // the whole object.
    world.Destroy(*runner.GetComponent<Kiln::BoxCollider>());
    world.FlushDestroyed();
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner", "runner left gate"}));
}

TEST_F(Triggers, AReceiverThatDestroysTheOtherDuringItsCallbackIsSafe) {
    SceneObject& gate = Place("gate", {0, 0, 0}, true);
    Place("runner", {0, 0, 0}, false, Body::Kinematic);
    // Queues the destruction while the runner's own enter is still waiting to be delivered. That
    // enter is then skipped although the object still exists.
    RecorderOf(gate).onEntered = [&](Collider& other) { world.Destroy(other.Object()); };
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"gate entered runner"}))
        << "a receiver queued for destruction is skipped";
    world.FlushDestroyed();
    // The gate did hear the enter, so it gets the matching leave once the runner is really
    // destroyed.
    EXPECT_EQ(TakeJournal(), (Lines{"gate left runner"}));
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, AnEnterStillWaitingWhenItsColliderStopsIsDroppedWithItsLeave) {
    SceneObject& first = Place("gate1", {0, 0, 0}, true);
    Place("gate2", {0, 0, 0}, true);
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic);
    // Deactivating sends the leave immediately, from inside the delivery of the enters. Without
    // the rule tested here, gate2 would hear a leave, or a late enter, for a runner that is
    // already inactive.
    RecorderOf(first).onEntered = [&](Collider&) { runner.SetActive(false); };
    Step();
    // gate1 heard the enter, so it hears the leave; gate2's and the runner's enters were still waiting.
    EXPECT_EQ(TakeJournal(), (Lines{"gate1 entered runner", "gate1 left runner"}));
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, AReceiverThatDeactivatesItselfOnEnteringLeavesTheOtherSideUntold) {
    // Placed before the gate, so the runner's enter is delivered while the gate's is still
    // waiting.
    SceneObject& runner = Place("runner", {0, 0, 0}, false, Body::Kinematic); // first: hears first
    Place("gate", {0, 0, 0}, true);
    RecorderOf(runner).onEntered = [&](Collider&) { runner.SetActive(false); };
    Step();
    // The gate never heard the enter, so it hears no leave; the runner hears no leave because it
    // is inactive by then.
    EXPECT_EQ(TakeJournal(), (Lines{"runner entered gate"}));
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, EventsAreDeliveredAfterTheWholeStep) {
    SceneObject& gate = Place("gate", {0, 0, 0}, true);
    Place("gate2", {9, 0, 0}, true);
    SceneObject& early = Place("early", {0, 0, 0}, false, Body::Dynamic);
    SceneObject& late = Place("late", {10, 0, 0}, false, Body::Dynamic);
    // 50 / 50 = 1 per step, so a single step takes it from x = 10 onto gate2 at x = 9.
    BodyOf(late).SetVelocity({-50, 0, 0}); // moves into gate2 during the step
    float lateXDuringCallback = 0;
    std::size_t overlapsDuringCallback = 0;
    // Looks at the world from inside the first event. Had events been sent while bodies were still
    // moving, late could still be at x = 10 and its overlap with gate2 not yet counted.
    RecorderOf(gate).onEntered = [&](Collider&) {
        lateXDuringCallback = late.Transform().Position().x;
        overlapsDuringCallback = physics.TriggerOverlapCount();
    };
    Step();
    EXPECT_FLOAT_EQ(lateXDuringCallback, 9.0f) << "every body moved before the first event";
    EXPECT_EQ(overlapsDuringCallback, 2u) << "every pair was found before the first event";
    EXPECT_EQ(journal, (Lines{"gate entered early", "early entered gate", "gate2 entered late",
                              "late entered gate2"}));
    (void)early;
}

TEST_F(Triggers, EventsComeLeavesFirstThenEntersEachInTheOrderTheCollidersFirstTookPart) {
    Place("g1", {0, 0, 0}, true);
    Place("g2", {0, 0, 0}, true);
    SceneObject& r1 = Place("r1", {0.2f, 0, 0}, false, Body::Kinematic);
    // Lies further left than r1 but was placed later, so an order taken from positions would put
    // r2 first. The expected lines have r1 first.
    SceneObject& r2 = Place("r2", {-0.2f, 0, 0}, false, Body::Kinematic); // first along the sweep
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"g1 entered r1", "r1 entered g1", "g1 entered r2", "r2 entered g1",
                                    "g2 entered r1", "r1 entered g2", "g2 entered r2", "r2 entered g2"}));

    // Takes part after r1, so in their pair r1 hears the enter first, although the gates placed
    // earlier heard theirs before r1.
    Place("g3", {5, 0, 0}, true);
    r1.Transform().SetPosition({5, 0, 0}); // leaves g1 and g2, enters g3
    // Moves clear of everything, so r2 adds only leaves.
    r2.Transform().SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(TakeJournal(),
              (Lines{"g1 left r1", "r1 left g1", "g1 left r2", "r2 left g1", "g2 left r1", "r1 left g2",
                     "g2 left r2", "r2 left g2", "r1 entered g3", "g3 entered r1"}));
}

TEST_F(Triggers, AThrowingReceiverIsLoggedAndTheOtherComponentsStillHearTheEvent) {
    struct Thrower : Kiln::Component {
        void OnTriggerEntered(Collider&) override { throw std::runtime_error("boom"); }
    };
    SceneObject& gate = world.CreateObject("gate");
    gate.AddComponent<Kiln::BoxCollider>().isTrigger = true;
    // Added before the recorder, so the exception comes first and an unhandled one would keep the
    // recorder from hearing the event. Place cannot be used for the gate, since it adds its
    // recorder itself.
    gate.AddComponent<Thrower>();
    gate.AddComponent<Recorder>().journal = &journal;
    Place("runner", {0, 0, 0}, false, Body::Kinematic);
    // Must exist before the step to catch what the step logs.
    Kiln::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("boom", Kiln::LogLevel::Error));
    EXPECT_EQ(journal, (Lines{"gate entered runner", "runner entered gate"}));
}

TEST_F(Triggers, AStepAskedForFromInsideAStepIsRefusedAndLogged) {
    SceneObject& gate = Place("gate", {0, 0, 0}, true);
    Place("runner", {0, 0, 0}, false, Body::Kinematic);
    // Events are delivered while the step still counts as running, so this inner call is turned
    // away with a logged error.
    RecorderOf(gate).onEntered = [&](Collider&) { physics.Step(0.02f); };
    Kiln::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("inside a physics step", Kiln::LogLevel::Error));
    EXPECT_EQ(TakeJournal(), (Lines{"gate entered runner", "runner entered gate"}));
    // An ordinary step is accepted again afterwards, and the pair still counts as known, so no
    // enter is repeated.
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, ShapesAreTestedExactlyAfterTheirBoxesMeet) {
    SceneObject& ball = world.CreateObject("ball");
    auto& sphere = ball.AddComponent<Kiln::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1;
    ball.AddComponent<Recorder>().journal = &journal;
    // The box's nearest corner is (0.8, 0.8), which is 1.13 from the centre of the ball with
    // radius 1, while the ball's bounding box reaches to 1 on both axes. At (1.3, 0, 0) the
    // nearest point is only 0.8 away.
    SceneObject& runner =
        Place("runner", {1.3f, 1.3f, 0}, false, Body::Kinematic); // boxes meet, corner apart
    Step();
    EXPECT_TRUE(journal.empty());
    runner.Transform().SetPosition({1.3f, 0, 0});
    Step();
    EXPECT_EQ(journal, (Lines{"ball entered runner", "runner entered ball"}));
}

// Builds its own world instead of using the fixture, because the objects have to exist before the
// physics system does.
TEST(PhysicsSystemSetUp, ASystemMadeLaterTakesInWhatAlreadyTakesPartAndLeavesTheWorldWhenGone) {
    Kiln::World world{1};
    SceneObject& runner = world.CreateObject("runner");
    runner.AddComponent<Kiln::Rigidbody>();
    runner.AddComponent<Kiln::BoxCollider>();
    SceneObject& off = world.CreateObject("off");
    off.AddComponent<Kiln::BoxCollider>();
    off.SetActive(false);
    {
        // The constructor picks up what is already active. The switched off collider is not
        // counted until SetActive(true), which registers it without a step.
        Kiln::PhysicsSystem physics{world};
        EXPECT_EQ(world.System<Kiln::PhysicsSystem>(), &physics);
        EXPECT_EQ(physics.BodyCount(), 1u);
        EXPECT_EQ(physics.ColliderCount(), 1u);
        off.SetActive(true);
        EXPECT_EQ(physics.ColliderCount(), 2u);
    }
    // The end of the block destroyed the system, and the world must no longer hand out a pointer
    // to it.
    EXPECT_EQ(world.System<Kiln::PhysicsSystem>(), nullptr);
    off.SetActive(false); // no system to tell: nothing happens
}

} // namespace
} // namespace PhysicsTest
