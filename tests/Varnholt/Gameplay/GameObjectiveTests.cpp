/*
 * Plays whole encounters between a runner with a stack of teeth and an objective that costs some
 * of them. The fixture builds player, badge and objective and runs the first frame; Enter then
 * takes the player over, and after a delay the teeth eat the parts until the parts or the engaged
 * teeth run out. Build must come before Enter, and Enter before RunToTheEnd, since they share the
 * objective pointer. The gift fixture adds a second stage, in which a box is eaten first and the
 * gift inside then costs the hidden count.
 */
#include "ObjectiveTestWorld.hpp"

#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using ObjectiveTesting::ObjectiveTestWorld;
using Varnholt::Gameplay::FracturedObject;
using Varnholt::Gameplay::GameObjective;
using Varnholt::Gameplay::Giftbox;
using Varnholt::Gameplay::Teeth;

namespace {

constexpr float EatingTime = 2.0f;
// One step of the world, used as the tolerance for events that can only be noticed at a frame's
// end.
constexpr double Frame = 1.0 / 60.0;
const std::vector<Kiln::Vec3> FourParts{{-1.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}};

void ExpectColor(const Kiln::Color& actual, const Kiln::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Counts the entries that contain the text, not the occurrences within one entry. The log keeps
// growing over a test, so a count covers everything since the world was made.
int LogCount(const Kiln::LogCapture& log, std::string_view text) {
    int count = 0;
    for (const Kiln::LogEntry& entry : log.Entries()) {
        count += entry.message.find(text) != std::string::npos;
    }
    return count;
}

class GameObjectiveTest : public ::testing::Test {
protected:
    // A fixed seed keeps random draws, such as a gift's hidden count, the same from run to run.
    explicit GameObjectiveTest(std::uint64_t seed = 7) : runner(seed) {}

    // A counted objective costing `value` in front of `teeth` teeth, with its badge; first frame run.
    template <class B = FracturedObject>
    GameObjective& Build(int value, int teeth, const std::vector<Kiln::Vec3>& parts = FourParts,
                         const std::function<void(B&)>& setUp = {}) {
        runner.player->SetToothCount(teeth);
        badge = &runner.AddBadge();
        objective = &runner.AddObjective<GameObjective, B>({0, 0, 20}, parts, EatingTime, setUp);
        // Set before the first frame, as the badge shows it from then on. A gift box replaces it
        // during that frame with the count it draws.
        objective->value = value;
        // The badge is put into the objective's field by name, and has to be there before the step
        // below, which fills in its count and colour.
        ObjectiveTesting::SetDeclaredField(*objective, "_valueUi", Kiln::Ref<Varnholt::UI::UICount>(badge));
        runner.Step();
        return *objective;
    }

    // Takes the player over; returns when the eating phase starts (the objective delay later).
    double Enter() {
        // Returns at the takeover without running the delay: the result is a time still ahead, to
        // be compared with later world times.
        runner.Enter(*objective);
        return runner.world.Time().time + ObjectiveTesting::Delay;
    }

    // Runs until the objective is completed and its routine has ended, with a few frames to spare.
    void RunToTheEnd() {
        runner.StepUntil([this] { return objective->IsCompleted(); }, 10);
        // Movement, control and camera are handed back by the routine after completion, so checks
        // on them need these extra frames.
        runner.Steps(5);
    }

    const Kiln::Color& Ramp(float fraction) const {
        // The result refers to one static colour that each call overwrites, so it has to be used
        // before the next call.
        static Kiln::Color color;
        color = Kiln::Color::Lerp(ObjectiveTesting::MinColor, ObjectiveTesting::MaxColor, fraction);
        return color;
    }

    ObjectiveTestWorld runner;
    Varnholt::UI::UICount* badge = nullptr;
    GameObjective* objective = nullptr;
};

// A case fails when teeth <= value, and teethLeft is teeth - value but not below 0: 6 against 5
// leaves 1, 5 against 8 leaves 0.
struct CountCase {
    const char* name;
    int value;
    int teeth;
    bool fails;
    int teethLeft;
};

class GameObjectiveCount : public GameObjectiveTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GameObjectiveCount, SpendsItsCountAndPassesOnlyWithMoreTeethThanThat) {
    const CountCase& c = GetParam();
    auto& reason = runner.world.CreateObject("Fail Reason").AddComponent<Kiln::TextLabel>();
    // Connected before the objective is entered, so that a failure has a label to write to.
    runner.uiManager->uiFailReason = &reason;
    Build(c.value, c.teeth);
    Enter();
    EXPECT_EQ(objective->IsFail(), c.fails); // decided at the takeover
    RunToTheEnd();

    EXPECT_EQ(runner.Stack().Count(), c.teethLeft);
    // On a failure the teeth can run out first, so parts may be left over; a pass requires all of
    // them to be eaten.
    EXPECT_TRUE(objective->BrokenObject()->Parts().empty() || c.fails);
    EXPECT_EQ(LogCount(runner.log, "Level failed!"), c.fails ? 1 : 0);
    // A pass gives movement and control back. After a failure the player stays stopped and still
    // counts as being on the objective.
    EXPECT_EQ(runner.movement->IsMoving(), !c.fails);
    EXPECT_EQ(runner.movement->IsControlEnabled(), !c.fails);
    EXPECT_EQ(runner.player->OnObjective(), c.fails);
    // The failure panel sets the cost against the teeth brought, not against the teeth left.
    EXPECT_EQ(reason.Text(), c.fails ? fmt::format("needed {}, had {}", c.value, c.teeth) : "");
    if (!c.fails) {
        // The surviving teeth must have let go of their parts, or they would go on aiming at an
        // object that is done with.
        for (Teeth* tooth : runner.StackTeeth()) {
            EXPECT_EQ(tooth->TargetPart(), nullptr);
        }
        auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
        EXPECT_EQ(rig->CameraState(), runner.Data().cameraStates.at("Normal"));
        EXPECT_EQ(rig->Target(), &runner.player->Transform());
    }
}

// Equal numbers fail: five teeth can pay a cost of five but leave none to run on with. A cost of
// zero passes and takes nothing.
INSTANTIATE_TEST_SUITE_P(GameObjective, GameObjectiveCount,
                         ::testing::Values(CountCase{"FiveAgainstFiveFails", 5, 5, true, 0},
                                           CountCase{"FiveAgainstSixPasses", 5, 6, false, 1},
                                           CountCase{"EightAgainstFiveFails", 8, 5, true, 0},
                                           CountCase{"TwelveAgainstNineFails", 12, 9, true, 0},
                                           CountCase{"ThreeAgainstTenPasses", 3, 10, false, 7},
                                           CountCase{"ZeroCostsNothing", 0, 4, false, 4}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PhaseCase {
    const char* name;
    int value;
    int teeth;
    double endsAfter; // seconds into the eating phase
};

class GameObjectivePhase : public GameObjectiveTest, public ::testing::WithParamInterface<PhaseCase> {};

// Eating the whole value takes EatingTime, so each tooth accounts for an equal share of it. With 5
// teeth against 8 the phase ends after 2 x 5/8 = 1.25 s; with 6 against 5 it lasts the full 2 s.
TEST_P(GameObjectivePhase, EndsWhenThePartsOrTheEngagedTeethRunOut) {
    Build(GetParam().value, GetParam().teeth);
    const double eatingStart = Enter();
    const double completed = runner.StepUntil([this] { return objective->IsCompleted(); }, 10);
    EXPECT_GE(completed - eatingStart, GetParam().endsAfter - 1e-6);
    // Completion is only seen after a whole step, so it may come up to three frames late, but not
    // early.
    EXPECT_LE(completed - eatingStart, GetParam().endsAfter + 3 * Frame);
}

INSTANTIATE_TEST_SUITE_P(GameObjective, GameObjectivePhase,
                         ::testing::Values(PhaseCase{"PartsRunOutAtTheEatingTime", 5, 6, EatingTime},
                                           PhaseCase{"TeethRunOutEarly", 8, 5, EatingTime * 5.0 / 8.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameObjectiveTest, BadgeCountsDownAndTheCameraFollowsTheStages) {
    Build(3, 10);
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    // Starts with the count shown before the takeover, so the comparison with counts.back() has an
    // element to read.
    std::vector<int> counts{badge->Count()};
    std::vector<std::string> states;
    auto record = [&] {
        if (badge->Count() != counts.back()) {
            counts.push_back(badge->Count());
        }
        // The rig gives its current state without a name, so the name is looked up among the
        // settings. Only changes are stored, which turns many frames into a short list of stages.
        for (const auto& [name, state] : runner.Data().cameraStates) {
            if (state == rig->CameraState() && (states.empty() || states.back() != name)) {
                states.push_back(name);
            }
        }
    };
    Enter();
    record();
    EXPECT_FALSE(runner.movement->IsMoving());
    EXPECT_FALSE(runner.movement->IsControlEnabled());
    EXPECT_TRUE(runner.player->OnObjective());
    while (runner.world.Time().time < 6) {
        runner.Step();
        record();
    }
    // Sampling after each frame makes a skipped number visible: a badge falling from 3 to 1 in one
    // frame would leave out the 2.
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(states, (std::vector<std::string>{"PrepareObjective", "Objective", "Normal"}));
}

struct ColorCase {
    const char* name;
    int value;
    int maxValue;
    float fraction;
};

class GameObjectiveBadgeColor : public GameObjectiveTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(GameObjectiveBadgeColor, RampsFromMinToMaxColorByTheCount) {
    // Set before Build, because the badge gets its colour in the first frame.
    runner.Data().objectiveSettings.maxValue = GetParam().maxValue;
    Build(GetParam().value, 20);
    EXPECT_FALSE(badge->IsHidden());
    EXPECT_EQ(badge->Count(), GetParam().value);
    ExpectColor(badge->BackgroundColor(), Ramp(GetParam().fraction));
    EXPECT_EQ(GameObjective::ColorFraction(GetParam().value, GetParam().maxValue), GetParam().fraction);
}

// The fraction is value / maxValue with a ceiling of 1, so 12 of 10 gives 1 and 5 of 10 gives 0.5.
// A maximum of zero or less cannot be divided by sensibly: any positive count then takes the full
// colour and zero the lowest.
INSTANTIATE_TEST_SUITE_P(GameObjective, GameObjectiveBadgeColor,
                         ::testing::Values(ColorCase{"AboveTheMaximum", 12, 10, 1.0f},
                                           ColorCase{"Halfway", 5, 10, 0.5f}, ColorCase{"Zero", 0, 10, 0.0f},
                                           ColorCase{"NoMaximumPositive", 3, 0, 1.0f},
                                           ColorCase{"NoMaximumZero", 0, 0, 0.0f},
                                           ColorCase{"NegativeMaximum", 2, -5, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// A gift box of two parts holding a gift of three, with a hidden count from [3, 6).
class GiftObjectiveTest : public GameObjectiveTest {
protected:
    explicit GiftObjectiveTest(std::uint64_t seed = 7) : GameObjectiveTest(seed) {
        Kiln::SceneObject& gift = runner.world.CreateTemplate("Gift");
        gift.AddComponent<FracturedObject>();
        // Three parts at x = -1, 0 and 1, one more than the box has, so the teeth must be shared
        // out afresh when the gift appears.
        for (int i = 0; i < 3; ++i) {
            Kiln::SceneObject& part =
                runner.world.CreateObject("Gift Part " + std::to_string(i), &gift.Transform());
            part.Transform().SetLocalPosition({static_cast<float>(i) - 1.0f, 0, 0});
        }
        giftTemplate = &gift;
    }

    GameObjective& BuildGift(int teeth) {
        // The 99 passed as the value lies outside [3, 6), so it cannot be mistaken for a drawn
        // count. The box gets its gift and range before the first frame draws from them.
        return Build<Giftbox>(99, teeth, {{-1, 0, 0}, {1, 0, 0}}, [this](Giftbox& box) {
            box.giftObject = giftTemplate;
            box.giftScale = 1;
            box.minValue = 3;
            box.maxValue = 6;
        });
    }

    Kiln::SceneObject* giftTemplate = nullptr;
};

TEST_F(GiftObjectiveTest, HidesItsCountUntilTheBoxIsEatenThenSpendsItOnTheGift) {
    BuildGift(10);
    auto* box = dynamic_cast<Giftbox*>(objective->BrokenObject());
    ASSERT_NE(box, nullptr);
    const int hidden = objective->value;
    EXPECT_GE(hidden, 3);
    EXPECT_LT(hidden, 6);
    EXPECT_TRUE(badge->IsHidden());
    EXPECT_EQ(badge->Object().GetComponent<Kiln::TextLabel>()->Text(), "???");
    ExpectColor(badge->BackgroundColor(), ObjectiveTesting::MaxColor);

    Enter();
    // The objective swaps its broken object from the box to the gift, so a changed pointer marks
    // the moment of opening.
    const double opened = runner.StepUntil([&] { return objective->BrokenObject() != box; }, 5);
    EXPECT_LT(opened, 5);
    EXPECT_EQ(runner.Stack().Count(), 10); // the box itself costs no teeth
    EXPECT_TRUE(box->Parts().empty());

    const FracturedObject* gift = objective->BrokenObject();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Object().Name(), "Gift");
    // Opening only reveals the count; it must not be drawn again.
    EXPECT_EQ(objective->value, hidden);
    EXPECT_FALSE(badge->IsHidden());
    EXPECT_EQ(badge->Object().GetComponent<Kiln::TextLabel>()->Text(), std::to_string(hidden));
    ExpectColor(badge->BackgroundColor(), Ramp(static_cast<float>(hidden) / ObjectiveTesting::MaxValue));
    const auto& teeth = objective->TeethList();
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        // Teeth are dealt to the gift's parts in turn: teeth 0, 3, 6 and 9 all aim at part 0.
        EXPECT_EQ(teeth[i]->TargetPart(), gift->Parts()[i % 3].Get()) << "tooth " << i;
        EXPECT_FALSE(teeth[i]->IsReady()) << "tooth " << i; // pushed out first
    }

    RunToTheEnd();
    EXPECT_EQ(runner.Stack().Count(), 10 - hidden);
    EXPECT_FALSE(objective->IsFail());
    EXPECT_TRUE(runner.movement->IsMoving());
}

TEST_F(GiftObjectiveTest, FailsOnceTheGiftIsEatenWhenTheTeethCannotPayTheHiddenCount) {
    // Passing needs more teeth than the count, so three teeth fail even against the lowest draw,
    // 3.
    BuildGift(3); // 3 teeth never pay 3 or more
    const FracturedObject* box = objective->BrokenObject();
    Enter();
    runner.StepUntil([&] { return objective->BrokenObject() != box; }, 5);
    EXPECT_EQ(LogCount(runner.log, "Level failed!"), 0); // not before the gift is eaten too
    RunToTheEnd();
    // Completion and the failure message need not fall in the same frame, so the message gets its
    // own wait before it is counted.
    runner.StepUntil([&] { return LogCount(runner.log, "Level failed!") > 0; }, 10);
    EXPECT_TRUE(objective->IsFail());
    EXPECT_EQ(LogCount(runner.log, "Level failed!"), 1);
    // The number brought is remembered from the start and stays 3 although the stack is empty by
    // now.
    EXPECT_EQ(objective->TeethBrought(), 3);
    EXPECT_EQ(runner.Stack().Count(), 0);
    EXPECT_FALSE(runner.movement->IsMoving());
}

TEST(GiftObjectiveDraw, TheHiddenCountTakesEveryValueFromTheMinimumToBelowTheMaximum) {
    std::set<int> drawn;
    // Each seed gives a fresh world and one draw. The seeds are fixed, so the set is the same on
    // every run; 6 must be missing because the maximum is exclusive.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        ObjectiveTestWorld runner(seed);
        Kiln::SceneObject& gift = runner.world.CreateTemplate("Gift");
        gift.AddComponent<FracturedObject>();
        auto& objective =
            runner.AddObjective<GameObjective, Giftbox>({0, 0, 20}, {{0, 0, 0}}, 1, [&](Giftbox& box) {
                box.giftObject = &gift;
                box.minValue = 3;
                box.maxValue = 6;
            });
        // The count is drawn in the first frame, so it can only be read after this step.
        runner.Step();
        drawn.insert(objective.value);
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
}

} // namespace
