// Teeth and parts destroyed by something other than their owner count as none: the owner skips them
// and goes on, handing out (and reporting) only what is still alive.
#include "ObjectiveTestWorld.hpp"

#include "Varnholt/Model/MultiplierStackSlot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using ObjectiveTesting::ChildParts;
using ObjectiveTesting::ObjectiveTestWorld;
using ObjectiveTesting::ProbeObjective;
using Varnholt::Gameplay::MultiplierStack;

namespace {

// What owns the entries, seen the same way for the stack and for a breakable object.
struct Owner {
    std::vector<Kiln::ObjectRef> entries; // in the order the owner hands them out
    std::function<Kiln::SceneObject*()> handOut;
    std::function<int()> count;   // what the owner says it holds, or empty when it says nothing
    std::shared_ptr<int> reports; // hand-outs reported to the owner's listener
};

// Five teeth: three in layer 0, two in layer 1. They leave from the back: layer 1's top first.
Owner Stack(ObjectiveTestWorld& runner) {
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(5);
    Owner owner;
    for (int layer : {1, 0}) {
        const auto& teeth = stack.Slot(layer)->objects;
        owner.entries.insert(owner.entries.end(), teeth.rbegin(), teeth.rend());
    }
    owner.handOut = [&stack] { return stack.Remove(); };
    owner.count = [&stack] { return stack.Count(); };
    owner.reports = std::make_shared<int>(0);
    stack.OnObjectDestroy = [reports = owner.reports](Kiln::SceneObject* tooth) {
        *reports += tooth != nullptr;
    };
    return owner;
}

// A breakable object of three parts, eaten in child order by an objective the runner has entered.
Owner Breakable(ObjectiveTestWorld& runner) {
    runner.player->SetToothCount(3);
    auto& objective = runner.AddObjective<ProbeObjective>({0, 0, 20}, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    runner.Step();
    runner.Enter(objective);
    Varnholt::Gameplay::FracturedObject& broken = *objective.BrokenObject();
    Owner owner;
    for (Kiln::SceneObject* part : ChildParts(broken)) {
        owner.entries.emplace_back(part);
    }
    owner.handOut = [&broken] { return broken.RemovePart(); };
    return owner;
}

struct DestroyedCase {
    std::string name;
    Owner (*build)(ObjectiveTestWorld&);
    std::vector<std::size_t> destroyed; // entries destroyed from outside
};

void PrintTo(const DestroyedCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyedFromOutside : public ::testing::TestWithParam<DestroyedCase> {};

TEST_P(DestroyedFromOutside, AreSkippedAndEveryLiveEntryIsHandedOutOnce) {
    const DestroyedCase& c = GetParam();
    ObjectiveTestWorld runner;
    Owner owner = c.build(runner);
    std::vector<Kiln::ObjectRef> live;
    for (std::size_t i = 0; i < owner.entries.size(); ++i) {
        if (std::find(c.destroyed.begin(), c.destroyed.end(), i) == c.destroyed.end()) {
            live.push_back(owner.entries[i]);
        } else {
            runner.world.Destroy(*owner.entries[i]);
        }
    }
    runner.Step();

    if (owner.count) {
        EXPECT_EQ(owner.count(), static_cast<int>(live.size()));
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        Kiln::SceneObject* next = owner.handOut();
        ASSERT_NE(next, nullptr) << "hand-out " << i;
        EXPECT_EQ(next, live[i].Get()) << "hand-out " << i;
    }
    EXPECT_EQ(owner.handOut(), nullptr);
    if (owner.reports) {
        EXPECT_EQ(*owner.reports, static_cast<int>(live.size())); // destroyed entries go unreported
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyedFromOutside,
                         ::testing::Values(DestroyedCase{"ATooth", &Stack, {4}},
                                           DestroyedCase{"ALayersTopTooth", &Stack, {0}},
                                           DestroyedCase{"AWholeLayer", &Stack, {0, 1}},
                                           DestroyedCase{"ABreakableObjectsFirstPart", &Breakable, {0}},
                                           DestroyedCase{"AllButTheLastPart", &Breakable, {0, 1}}),
                         [](const auto& param) { return param.param.name; });

TEST(DestroyedFromOutsideStack, ShrinkingPastADestroyedTopToothGoesOnToTheCount) {
    ObjectiveTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(5);
    runner.world.Destroy(*stack.Slot(1)->objects.back());
    runner.Step();
    std::vector<Kiln::SceneObject*> reported;
    stack.OnObjectDestroy = [&](Kiln::SceneObject* tooth) { reported.push_back(tooth); };

    stack.ChangeCount(1);
    EXPECT_EQ(stack.Count(), 1);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), nullptr), 0);
    // The objects list and the count agree throughout.
    EXPECT_EQ(stack.Objects().size(), 1u);
}

TEST(DestroyedFromOutsideObjective, CompletesWhenThePartsLeftWereDestroyed) {
    for (const bool allDestroyed : {false, true}) {
        SCOPED_TRACE(allDestroyed ? "every part destroyed" : "the first part destroyed");
        ObjectiveTestWorld runner;
        runner.player->SetToothCount(3);
        auto& objective = runner.AddObjective<ProbeObjective>({0, 0, 20}, {{-2, 0, 0}, {2, 0, 0}});
        runner.Step();
        runner.Enter(objective);
        const std::vector<Kiln::SceneObject*> parts = ChildParts(*objective.BrokenObject());
        runner.world.Destroy(*parts[0]);
        if (allDestroyed) {
            runner.world.Destroy(*parts[1]);
        }
        runner.Step();

        if (!allDestroyed) {
            objective.DestroyPart(); // eats the second part
            EXPECT_FALSE(objective.IsCompleted());
            runner.Step();
        }
        objective.DestroyPart();
        EXPECT_TRUE(objective.IsCompleted());
    }
}

} // namespace
