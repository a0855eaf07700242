/*
 * Checks the stack of teeth carried by the runner: where its places lie, how its count changes and
 * how it moves. Slots are layers one behind the other, each with a fixed list of places; teeth
 * fill them from the front layer back and leave from the rear, newest first. The layout tests use
 * a bare stack and replay the world's random draws, so they depend on the order of those draws.
 * The others take the player's own stack, where Multiplier turns a rule into a target count,
 * ChangeCount adds or removes until it is reached, and callbacks report each attempt.
 */
#include "RunnerTestWorld.hpp"

#include "Varnholt/Model/MultiplierStackSlot.hpp"
#include "core/Random.hpp"
#include "core/Space.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using RunnerTesting::RunnerTestWorld;
using Varnholt::Definitions::MultiplierType;
using Varnholt::Gameplay::MultiplierStack;
using Varnholt::Model::MultiplierStackSlot;

namespace {

// Needs no player: 20 layers (MaxInside) of up to five rings (MaxRow), with rings 0.7 apart and
// layers 1 apart. InitializeSlots creates only the places, so InitialCount puts no teeth in and
// the count starts at 0.
MultiplierStack PlayerShapedStack(Kiln::World& world) {
    MultiplierStack stack{world};
    stack.MaxRow = 5;
    stack.MaxInside = 20;
    stack.InitialCount = 4;
    stack.AngularDistance = 0.7f;
    stack.DistanceZ = 1;
    return stack;
}

} // namespace

// Ring r has 4r points, and those clearly below the centre are dropped, leaving 3, 5, 7, 9 and 11.
// Each layer adds one ring to those of the layer before until there are five, which gives 3, 8,
// 15, 24 and 35. In total that is 50 + 16 x 35 = 610 places, the capacity the other tests rely on.
TEST(MultiplierStackLayout, LayersHoldThreeEightFifteenTwentyFourThenThirtyFive) {
    Kiln::World world{3};
    MultiplierStack stack = PlayerShapedStack(world);
    stack.InitializeSlots();

    ASSERT_EQ(stack.SlotCount(), 20);
    const std::vector<std::size_t> expected = {3, 8, 15, 24, 35};
    std::size_t total = 0;
    for (int i = 0; i < stack.SlotCount(); ++i) {
        const std::size_t places = stack.Slot(i)->positions.size();
        EXPECT_EQ(places, i < 5 ? expected[static_cast<std::size_t>(i)] : 35u) << "layer " << i;
        total += places;
    }
    EXPECT_EQ(total, 610u);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(MultiplierStackLayout, LayersAreSlotsUnderTheTeethStackAtTheOrigin) {
    Kiln::World world{3};
    MultiplierStack stack = PlayerShapedStack(world);
    stack.InitializeSlots();

    Kiln::SceneObject* root = stack.TeethStackObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Teeth Stack");
    EXPECT_EQ(root->Parent(), nullptr);
    // The root has no parent and stays at the origin, so a layer's local position is also its
    // world position.
    EXPECT_EQ(root->Transform().Position(), Kiln::VecZero);
    ASSERT_EQ(root->Transform().ChildCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(root->Transform().Child(i), &stack.Slot(i)->Transform());
        EXPECT_EQ(stack.Slot(i)->Object().Name(), "Slot");
    }
}

// The places follow from the world's random draws in a fixed order: per layer, first a depth for every
// inherited place, then for each kept point of the new ring its X jitter, Y jitter and depth.
TEST(MultiplierStackLayout, PlacesComeFromTheDrawsInTheirOrder) {
    constexpr std::uint64_t seed = 1234;
    Kiln::World world{seed};
    MultiplierStack stack = PlayerShapedStack(world);
    stack.InitializeSlots();

    // Starts from the world's seed, so it repeats the same numbers only if InitializeSlots is the
    // first to draw from the world. One draw more, fewer or in another place shifts all that
    // follow.
    Kiln::Random random{seed};
    std::vector<Kiln::Vec3> places;
    for (int layer = 0; layer < 3; ++layer) {
        // Places taken over from the layer in front keep X and Y and get a new depth. At layer 0
        // the list is empty, so nothing is drawn here.
        for (Kiln::Vec3& place : places) {
            place.z = -random.Range(0.75f, 1.0f) * static_cast<float>(layer);
        }
        const int ring = layer + 1;
        const int n = 4 * ring;
        for (int k = 0; k < n; ++k) {
            const float theta = (360.0f / static_cast<float>(n)) * 0.017453292f * static_cast<float>(k);
            const float y = std::cos(theta) * 0.7f * static_cast<float>(ring);
            // Skipped before any draw, so a dropped point uses up no random numbers. The limit
            // lies a little below zero because the cosine of a quarter turn is not exactly 0 in
            // floats, and the points at the sides have to stay.
            if (y < -0.1f) {
                continue;
            }
            // Drawn in separate statements because C++ leaves the evaluation order of function
            // arguments open; drawing inside the call below could swap the values.
            const float jx = random.Range(-0.1f, 0.1f);
            const float jy = random.Range(-0.1f, 0.1f);
            // Layer 0 draws a depth too, although multiplying by 0 discards it; leaving the draw
            // out would shift the sequence.
            const float d = random.Range(0.75f, 1.0f);
            places.emplace_back(std::sin(theta) * 0.7f * static_cast<float>(ring) + jx, y + jy,
                                -d * static_cast<float>(layer));
        }
        // Compared exactly, without a tolerance, so even a reordered calculation that rounds
        // differently would show.
        ASSERT_EQ(stack.Slot(layer)->positions, places) << "layer " << layer;
    }
}

TEST(MultiplierStackLayout, LaterLayersKeepTheJitterAndDrawTheirOwnDepth) {
    Kiln::World world{99};
    MultiplierStack stack = PlayerShapedStack(world);
    stack.InitializeSlots();

    for (int i = 1; i < 20; ++i) {
        const auto& front = stack.Slot(i - 1)->positions;
        const auto& back = stack.Slot(i)->positions;
        // Runs over the front layer's size only: the places of a layer begin with those of the one
        // before, and the new ring follows behind them.
        for (std::size_t k = 0; k < front.size(); ++k) {
            EXPECT_EQ(back[k].x, front[k].x);
            EXPECT_EQ(back[k].y, front[k].y);
        }
        for (const Kiln::Vec3& place : back) {
            // The depth factor lies between 0.75 and 1, so layer 4 spans z from -4 to -3.
            EXPECT_LE(place.z, -0.75f * static_cast<float>(i));
            EXPECT_GE(place.z, -1.0f * static_cast<float>(i));
        }
    }
    // The first ring: top, right, left, each within its jitter.
    const auto& first = stack.Slot(0)->positions;
    const Kiln::Vec3 ring[] = {{0, 0.7f, 0}, {0.7f, 0, 0}, {-0.7f, 0, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(first[k].x, ring[k].x, 0.1f + 1e-6f);
        EXPECT_NEAR(first[k].y, ring[k].y, 0.1f + 1e-6f);
        EXPECT_EQ(first[k].z, 0.0f);
    }
}

// ChangeCount takes the wanted total. The first layer has three places, so the fourth tooth opens
// the second one.
TEST(MultiplierStackCount, FourTeethFillTheFirstLayerThenTheTopOfTheSecond) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(4);

    EXPECT_EQ(stack.Count(), 4);
    const MultiplierStackSlot& first = *stack.Slot(0);
    const MultiplierStackSlot& second = *stack.Slot(1);
    ASSERT_EQ(first.objects.size(), 3u);
    ASSERT_EQ(second.objects.size(), 1u);
    for (std::size_t k = 0; k < 3; ++k) {
        Kiln::SceneObject* tooth = first.objects[k].Get();
        ASSERT_NE(tooth, nullptr);
        EXPECT_EQ(tooth->Name(), "Tooth");
        EXPECT_EQ(tooth->Parent(), &first.Object());
        EXPECT_EQ(tooth->Transform().LocalPosition(), first.positions[k]);
        EXPECT_EQ(tooth->Transform().LocalScale(), Kiln::Vec3(0.5f)); // the template's own
    }
    EXPECT_EQ(second.objects[0]->Transform().LocalPosition(), second.positions[0]);

    // Layer by layer from the front, the most recently added first: left, right, top, then layer 1.
    const std::vector<Kiln::SceneObject*> expected = {first.objects[2].Get(), first.objects[1].Get(),
                                                      first.objects[0].Get(), second.objects[0].Get()};
    // Objects() goes through the layers from front to rear but through each layer backwards, so it
    // is not the order in which the teeth were added.
    EXPECT_EQ(stack.Objects(), expected);
}

TEST(MultiplierStackCount, GrowingPastTheCapacityStopsAt610AndStillReportsEveryAdd) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    int reports = 0;
    int empty = 0;
    // The callback runs for every attempt, also for one that finds no free place; it then gets
    // null, so a handler must be ready for that. Here 700 - 610 = 90 calls are empty.
    stack.OnObjectCreate = [&](Kiln::SceneObject* tooth) {
        ++reports;
        empty += tooth == nullptr;
    };
    stack.ChangeCount(700);

    EXPECT_EQ(stack.Count(), 610);
    EXPECT_EQ(reports, 700);
    EXPECT_EQ(empty, 90);
    EXPECT_EQ(stack.Objects().size(), 610u);
    for (int i = 0; i < stack.SlotCount(); ++i) {
        EXPECT_TRUE(stack.Slot(i)->IsFull()) << "layer " << i;
    }
    // Asking a full stack for one more tooth returns null and throws nothing.
    EXPECT_EQ(stack.Add(), nullptr);
}

TEST(MultiplierStackCount, RemoveTakesTheNewestToothOfTheRearmostLayerAndLeavesItAlive) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(40);
    const MultiplierStackSlot& layer3 = *stack.Slot(3);
    ASSERT_EQ(layer3.objects.size(), 14u); // 3 + 8 + 15 in front of it
    // The reference turns false once its object is destroyed, which makes it a test of life after
    // the step below.
    Kiln::ObjectRef newest = layer3.objects.back();
    Kiln::SceneObject* reported = nullptr;
    stack.OnObjectDestroy = [&](Kiln::SceneObject* tooth) { reported = tooth; };

    Kiln::SceneObject* removed = stack.Remove();

    EXPECT_EQ(removed, newest.Get());
    // OnObjectDestroy reports the removal from the stack, not the end of the object.
    EXPECT_EQ(reported, removed);
    EXPECT_EQ(layer3.objects.size(), 13u);
    EXPECT_EQ(stack.Count(), 39);
    runner.Step();
    EXPECT_TRUE(newest); // only taken out of the stack: the caller decides its fate
}

TEST(MultiplierStackCount, RemovingFromAnEmptyStackReportsNothing) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    int reports = 0;
    // Starts as a real object, so that the null found later must have been written by the
    // callback.
    Kiln::SceneObject* reported = &runner.player->Object();
    stack.OnObjectDestroy = [&](Kiln::SceneObject* tooth) {
        ++reports;
        reported = tooth;
    };
    EXPECT_EQ(stack.Remove(), nullptr);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, nullptr);
    // One failed removal ends the loop, so the reports go from 1 to 2 and not to 4.
    stack.ChangeCount(-3); // stops at the first empty result
    EXPECT_EQ(reports, 2);
}

TEST(MultiplierStackCount, ShrinkingBurstsEveryRemovedToothWhereItStood) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    runner.player->Transform().SetPosition({1, 0, 4});
    stack.ChangeCount(5);
    runner.Step(); // the layers move to the player
    // Listed in the order of their removal: the newest tooth goes first, and so the first pieces
    // belong to it.
    std::vector<Kiln::ObjectRef> lost = {stack.Slot(1)->objects[1], stack.Slot(1)->objects[0]};
    // Read before the shrink, as the tooth's place has to be known once the tooth is gone.
    const Kiln::Vec3 standing = lost[0]->Transform().Position();

    stack.ChangeCount(3);
    EXPECT_EQ(stack.Count(), 3);
    std::vector<Kiln::Rigidbody*> pieces;
    // The pieces are found among the world's roots: they must not hang below the tooth or the
    // burst, or they would go along with them.
    for (Kiln::SceneObject* root : runner.world.Roots()) {
        if (root->Name() == "Piece") {
            pieces.push_back(root->GetComponent<Kiln::Rigidbody>());
        }
    }
    ASSERT_EQ(pieces.size(), 2u * RunnerTesting::PiecesPerBurst);
    KilnTests::ExpectNear(pieces[0]->Transform().Position(), standing, 1e-5f);
    for (Kiln::Rigidbody* piece : pieces) {
        EXPECT_FALSE(piece->isKinematic);
        // Thrown from two units behind the tooth: forward and lifted.
        EXPECT_GT(piece->Velocity().z, 0.0f);
        EXPECT_GT(piece->Velocity().y, 0.0f);
    }

    // The destroys take effect with this frame, so the references are still set before it and
    // false after it.
    runner.Step();
    EXPECT_FALSE(lost[0]);
    EXPECT_FALSE(lost[1]);
    EXPECT_EQ(runner.SceneCopiesOf("Tooth Burst"), 0); // the burst's root goes at once
    EXPECT_EQ(runner.SceneCopiesOf("Piece"), 2 * RunnerTesting::PiecesPerBurst);
    // Two seconds are 120 frames; one more lets the last shrinking step finish.
    runner.Steps(121); // they shrink away over two seconds
    EXPECT_EQ(runner.SceneCopiesOf("Piece"), 0);
}

struct ArithmeticCase {
    MultiplierType type;
    int value;
    int before;
    int after;
};

class MultiplierArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(MultiplierArithmetic, GivesTheNewCount) {
    const ArithmeticCase& c = GetParam();
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(c.before);
    stack.Multiplier(c.type, c.value);
    EXPECT_EQ(stack.Count(), c.after);
}

// Substract stops at 1, so 4 - 10 gives 1, and on an empty stack 0 - 1 even adds a tooth. Sum has
// no such floor: 4 + -4 gives 0. Divide cuts off the fraction (7 / 2 = 3) and leaves the count
// alone for a divisor of 0. Negative results such as 4 / -2 empty the stack, and large ones end at
// the 610 places.
INSTANTIATE_TEST_SUITE_P(Table, MultiplierArithmetic,
                         ::testing::Values(ArithmeticCase{MultiplierType::Sum, 3, 4, 7},
                                           ArithmeticCase{MultiplierType::Sum, -4, 4, 0},
                                           ArithmeticCase{MultiplierType::Sum, -2, 5, 3},
                                           ArithmeticCase{MultiplierType::Substract, 10, 4, 1},
                                           ArithmeticCase{MultiplierType::Substract, 10, 1, 1},
                                           ArithmeticCase{MultiplierType::Substract, 2, 5, 3},
                                           ArithmeticCase{MultiplierType::Substract, 1, 0, 1},
                                           ArithmeticCase{MultiplierType::Multiply, 3, 4, 12},
                                           ArithmeticCase{MultiplierType::Multiply, 0, 4, 0},
                                           ArithmeticCase{MultiplierType::Multiply, 1000, 4, 610},
                                           ArithmeticCase{MultiplierType::Divide, 2, 7, 3},
                                           ArithmeticCase{MultiplierType::Divide, 2, 1, 0},
                                           ArithmeticCase{MultiplierType::Divide, 0, 5, 5},
                                           ArithmeticCase{MultiplierType::Divide, -2, 4, 0}));

TEST(MultiplierArithmeticOverflow, AProductBelowTheIntRangeSaturatesInsteadOfWrapping) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(4);
    // 4 x INT_MIN wraps to 0 in int arithmetic (and is undefined); the true product removes every tooth.
    stack.Multiplier(MultiplierType::Multiply, std::numeric_limits<int>::min() + 1);
    // Wrapped to 32 bits, 4 x (INT_MIN + 1) would come out as 4 and leave all four teeth in place,
    // so a count of 0 proves that the true product was used.
    EXPECT_EQ(stack.Count(), 0);
    stack.ChangeCount(3);
    stack.Multiplier(MultiplierType::Multiply, std::numeric_limits<int>::min());
    EXPECT_EQ(stack.Count(), 0);
}

TEST(MultiplierArithmeticError, AnUnknownTypeNamesTheParameterAndChangesNothing) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(4);
    try {
        stack.Multiplier(static_cast<MultiplierType>(7), 2);
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "multiplierType: 7");
    }
    // The type is refused before any tooth is added or removed.
    EXPECT_EQ(stack.Count(), 4);
}

TEST(MultiplierStackMotion, LayersTrailThePlayerInXAndYAndFollowItInZ) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    // Only X and Y lag behind. The front layer sits on the player at once, and every layer takes
    // over Z in full.
    runner.player->Transform().SetPosition({3, 1, 6});
    stack.RefreshPositionsSmoothly();
    // No frame yet: a frame time of 0 leaves X and Y where they were.
    EXPECT_EQ(stack.Slot(0)->Transform().Position(), Kiln::Vec3(3, 1, 6));
    KilnTests::ExpectNear(stack.Slot(1)->Transform().Position(), {0, 0, 6}, 1e-5f);

    // The share covered is ten times the frame time, here 10/60 = 1/6.
    runner.world.Time().deltaTime = 1.0f / 60.0f; // a sixth of the way per frame
    stack.RefreshPositionsSmoothly();
    KilnTests::ExpectNear(stack.Slot(1)->Transform().Position(), {0.5f, 1.0f / 6.0f, 6}, 1e-5f);
    // Each layer follows the one in front at its new position, not the player: layer 1 reaches 3/6
    // = 0.5 in X, and layer 2 a sixth of that. Going from rear to front would make layer 2 lag one
    // more frame.
    KilnTests::ExpectNear(stack.Slot(2)->Transform().Position(), {0.5f / 6.0f, 1.0f / 36.0f, 6}, 1e-5f);

    // Ten times 0.5 is 5, which would overshoot without the cap. With the whole way covered per
    // layer, a single pass brings all twenty onto the player.
    runner.world.Time().deltaTime = 0.5f; // capped at the whole way
    stack.RefreshPositionsSmoothly();
    for (int i = 0; i < stack.SlotCount(); ++i) {
        KilnTests::ExpectNear(stack.Slot(i)->Transform().Position(), {3, 1, 6}, 1e-5f);
    }
}

TEST(MultiplierStackMotion, TeethTurnTowardTheRotationByATenthPerFrameTime) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(30);
    const Kiln::Quat target = Kiln::Space::FromEuler({0, 30, 0});

    runner.world.Time().deltaTime = 1.0f / 60.0f;
    stack.RotateObjectsLerp({0, 30, 0});
    // The expected turn is a normalised linear blend from no rotation, a sixth of the way,
    // compared in world space.
    const Kiln::Quat partial = Kiln::Space::Nlerp(Kiln::QuatIdentity, target, 1.0f / 6.0f);
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        EXPECT_LT(Kiln::Space::AngleBetween(tooth->Transform().Rotation(), partial), 0.01f);
    }

    // Ten times 0.2 is 2, so the cap applies here as well and the teeth reach the target exactly.
    runner.world.Time().deltaTime = 0.2f;
    stack.RotateObjectsLerp({0, 30, 0});
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        EXPECT_LT(Kiln::Space::AngleBetween(tooth->Transform().Rotation(), target), 0.01f);
    }

    // The direct form ignores the frame time and sets the rotation at once.
    stack.RotateObjects({0, 0, 0});
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        EXPECT_LT(Kiln::Space::AngleBetween(tooth->Transform().Rotation(), Kiln::QuatIdentity), 0.01f);
    }
}

TEST(MultiplierStackMotion, TurningEveryToothAtOnceGivesWhatTurningEachDoes) {
    // The teeth's parents turned apart, so that the local rotation of one layer does not fit the next.
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(30);
    float yaw = 0;
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        if (Kiln::Transform* parent = tooth->Transform().Parent()) {
            // The yaw grows with every tooth, and each layer keeps the last value set on it: 21,
            // 77, 182 and 210 degrees for the layers of 3, 8, 15 and 4 teeth.
            parent->SetLocalEulerAngles({5, yaw += 7, 0});
        }
    }
    stack.RotateObjects({10, 20, 30});
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        // Saved first, because setting the world rotation in the next line overwrites it.
        const Kiln::Quat shared = tooth->Transform().LocalRotation();
        tooth->Transform().SetRotation(Kiln::Space::FromEuler({10, 20, 30}));
        const Kiln::Quat own = tooth->Transform().LocalRotation();
        for (glm::length_t i = 0; i < 4; ++i) {
            // Comparing the bits is stricter than ==, which treats 0 and -0 as equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(shared[i]), std::bit_cast<std::uint32_t>(own[i])) << i;
        }
    }
}

TEST(MultiplierStackMotion, SurvivorsReturnToTheirOwnPlacesAndTheNextToothTakesTheFirstFreeOne) {
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(30);
    // An objective takes the teeth away and spends some of them.
    Kiln::Random scatter{5};
    for (Kiln::SceneObject* tooth : stack.Objects()) {
        // Position and rotation are both disturbed, so the return has to restore both.
        tooth->Transform().SetLocalPosition(scatter.InsideUnitSphere() * 5.0f);
        tooth->Transform().SetLocalEulerAngles({10, 70, 5});
    }
    for (int i = 0; i < 7; ++i) {
        // Remove only takes the tooth out of its layer; destroying it is left to the caller.
        runner.world.Destroy(*stack.Remove());
    }
    runner.Step();

    stack.RefreshSlotObjectsPositions(1);
    // The way back takes the one second asked for, 60 frames, plus one to arrive.
    runner.Steps(61);

    std::set<std::tuple<float, float, float>> taken;
    for (int i = 0; i < stack.SlotCount(); ++i) {
        const MultiplierStackSlot& slot = *stack.Slot(i);
        for (std::size_t k = 0; k < slot.objects.size(); ++k) {
            const Kiln::Transform& tooth = slot.objects[k]->Transform();
            KilnTests::ExpectNear(tooth.LocalPosition(), slot.positions[k], 1e-5f);
            EXPECT_LT(Kiln::Space::AngleBetween(tooth.LocalRotation(), Kiln::QuatIdentity), 0.01f);
            // The layer index belongs in the key because layers share X and Y: without it, a place
            // taken in layer 1 would look taken in layer 2.
            taken.emplace(tooth.LocalPosition().x, tooth.LocalPosition().y, i);
        }
    }
    Kiln::SceneObject* next = stack.Add();
    ASSERT_NE(next, nullptr);
    const MultiplierStackSlot& layer2 = *stack.Slot(2); // 30 - 7 = 23 teeth: 3 + 8 + 12
    ASSERT_EQ(layer2.objects.size(), 13u);
    // Twelve teeth occupy places 0 to 11, so the new one must get place 12. Survivors returning to
    // any other places could leave it doubled up with one of them.
    EXPECT_EQ(next->Transform().LocalPosition(), layer2.positions[12]);
    EXPECT_FALSE(taken.contains({layer2.positions[12].x, layer2.positions[12].y, 2.0f}));
}

namespace {

// Counts far past the capacity: the stack makes one Add per missing tooth up to a bound, so that no
// count can keep it adding for minutes; past the bound one warning names the count.
struct HugeCountCase {
    const char* name;
    int before;
    // The call under test, kept as a function so that ChangeCount and the Multiplier rules can
    // share one table.
    std::function<void(MultiplierStack&)> change;
    int creates;        // OnObjectCreate calls made by the change
    const char* warned; // the count the warning names, or null for no warning
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it, failures would show the parameter as raw bytes.
void PrintTo(const HugeCountCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class MultiplierStackHugeCount : public ::testing::TestWithParam<HugeCountCase> {};

TEST_P(MultiplierStackHugeCount, AddsAtMostTheBoundAndWarnsOnceNamingTheCount) {
    const HugeCountCase& c = GetParam();
    RunnerTestWorld runner;
    MultiplierStack& stack = runner.Stack();
    stack.ChangeCount(c.before);
    // The log is cleared and the counter attached only after the stack is filled, so that nothing
    // from the setup is counted.
    runner.log.Clear();
    int creates = 0;
    stack.OnObjectCreate = [&](Kiln::SceneObject*) { ++creates; };

    c.change(stack);

    EXPECT_EQ(stack.Count(), 610);
    // Attempts on a full stack count as well, which is why a stack already holding 610 can still
    // report 10000.
    EXPECT_EQ(creates, c.creates);
    EXPECT_EQ(runner.log.Count(Kiln::LogLevel::Warning), c.warned ? 1 : 0);
    if (c.warned) {
        EXPECT_TRUE(runner.log.Contains(std::string("tooth count ") + c.warned, Kiln::LogLevel::Warning));
    }
}

// The bound of 10000 applies to the missing teeth, not to the total: from 5, a target of 10005
// needs exactly 10000 adds and gives no warning, while 10006 needs one more and does. The warning
// names the wanted total.
INSTANTIATE_TEST_SUITE_P(
    Table, MultiplierStackHugeCount,
    ::testing::Values(
        HugeCountCase{"SevenHundred", 0, [](MultiplierStack& s) { s.ChangeCount(700); }, 700, nullptr},
        HugeCountCase{"JustTheBound", 5, [](MultiplierStack& s) { s.ChangeCount(10005); }, 10000, nullptr},
        HugeCountCase{"OnePastTheBound", 5, [](MultiplierStack& s) { s.ChangeCount(10006); }, 10000, "10006"},
        HugeCountCase{"TwoBillionAtTheStart", 0, [](MultiplierStack& s) { s.ChangeCount(2000000000); }, 10000,
                      "2000000000"},
        HugeCountCase{"IntMax", 0, [](MultiplierStack& s) { s.ChangeCount(std::numeric_limits<int>::max()); },
                      10000, "2147483647"},
        HugeCountCase{"TimesIntMaxOnAFullStack", 610,
                      [](MultiplierStack& s) {
                          // The product with 610 is far above the int range and is held at
                          // INT_MAX, the number the warning shows.
                          s.Multiplier(MultiplierType::Multiply, std::numeric_limits<int>::max());
                      },
                      10000, "2147483647"},
        HugeCountCase{
            "PlusIntMaxOnAFullStack", 610,
            [](MultiplierStack& s) { s.Multiplier(MultiplierType::Sum, std::numeric_limits<int>::max()); },
            10000, "2147483647"},
        HugeCountCase{"MinusIntMinOnAFullStack", 610,
                      [](MultiplierStack& s) {
                          // Subtracting INT_MIN adds 2147483648, one more than an int can hold, so
                          // this result is held at INT_MAX too.
                          s.Multiplier(MultiplierType::Substract, std::numeric_limits<int>::min());
                      },
                      10000, "2147483647"}),
    [](const auto& param) { return std::string(param.param.name); });
