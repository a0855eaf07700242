/*
 * Drives a breakable object in an effects world and checks the order of its parts, its centre and
 * what a removal sets off. Initialize builds the part list from the transform's children under the
 * chosen order rule; RemovePart takes a part out of that list and may start a splash and, only
 * after a splash, coin bursts. Results are read from pooled effect copies by index, in the order
 * the pool hands them out, so a test has to know how many copies its earlier removals used. Random
 * draws come from the world's own source, which tests can seed or copy.
 */
#include "EffectsTestWorld.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using EffectsTesting::EffectsLayout;
using EffectsTesting::EffectsTestWorld;
using Varnholt::Definitions::HardnessType;
using Varnholt::Definitions::OrderRule;
using Varnholt::Gameplay::FracturedObject;
using Varnholt::Gameplay::Particle::HardSplashParticle;

// Passed as the objective's time by tests that call Initialize themselves: until that call, a
// breakable built with it lists no parts and RemovePart returns null.
constexpr float NoObjective = -1;

// Copies the names out, so a result stays comparable after a later Initialize or RemovePart
// changes the list.
std::vector<std::string> PartNames(const FracturedObject& broken) {
    std::vector<std::string> names;
    for (const Kiln::ObjectRef& part : broken.Parts()) {
        names.push_back(part->Name());
    }
    return names;
}

std::vector<std::string> Names(std::initializer_list<int> indices) {
    std::vector<std::string> names;
    for (int index : indices) {
        names.push_back("Part " + std::to_string(index));
    }
    return names;
}

// Looks a part up by child index, not by its place in Parts(). Removal leaves the child list
// alone, so an index still finds its part after that part was removed.
Kiln::SceneObject& Part(FracturedObject& broken, int index) {
    return broken.Transform().Child(index)->Object();
}

// The five parts (0 to 4): two at distance 2 from the centre, two at 6, one at the centre.
const std::vector<Kiln::Vec3> Cross{{2, 0, 0}, {-2, 0, 0}, {0, 0, 6}, {0, 0, -6}, {0, 0, 0}};

// The centre of Cross is the origin, so the distances are 2, 2, 6, 6, 0. Ascending gives 4, 0, 1,
// 2, 3. Descending gives 2, 3, 0, 1, 4 and not the ascending list reversed, because equal
// distances stay in child order both ways.
struct OrderCase {
    OrderRule rule;
    std::vector<std::string> expected;
};

class PartOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PartOrder, FollowsTheRuleAndKeepsChildOrderBetweenEqualDistances) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable(Cross, NoObjective);
    broken.orderRule = GetParam().rule;
    broken.Initialize();
    EXPECT_EQ(PartNames(broken), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, PartOrder,
                         ::testing::Values(OrderCase{OrderRule::None, Names({0, 1, 2, 3, 4})},
                                           OrderCase{OrderRule::Distance, Names({4, 0, 1, 2, 3})},
                                           OrderCase{OrderRule::DistanceDescending, Names({2, 3, 0, 1, 4})}));

// Common std::sort implementations use insertion sort on short ranges, which keeps ties in order,
// so an unstable sort could pass with only five parts. Here 8 far and 16 near parts tie.
TEST(FracturedObject, DistanceSortsAreStableOverManyTies) {
    // 24 parts at distance 1 or 3 from a centre at the origin, the two kinds interleaved.
    std::vector<Kiln::Vec3> positions;
    std::vector<std::string> near, far;
    for (int i = 0; i < 24; ++i) {
        // The sign alternates with i, and both kinds split evenly between the sides (4 and 4 far,
        // 8 and 8 near), so the mean stays at the origin and there are just two distances, 1 and
        // 3.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const bool isFar = i % 3 == 0;
        positions.emplace_back(side * (isFar ? 3.0f : 1.0f), 0, 0);
        (isFar ? far : near).push_back("Part " + std::to_string(i));
    }
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable(positions, NoObjective);
    KilnTests::ExpectNear(broken.Transform().Position(), {0, 0, 0}, 1e-5f);

    broken.orderRule = OrderRule::Distance;
    broken.Initialize();
    // Both lists were filled by ascending index, so joining them gives exactly what a stable sort
    // must return.
    std::vector<std::string> expected = near;
    expected.insert(expected.end(), far.begin(), far.end());
    EXPECT_EQ(PartNames(broken), expected);

    broken.orderRule = OrderRule::DistanceDescending;
    broken.Initialize();
    expected = far;
    expected.insert(expected.end(), near.begin(), near.end());
    EXPECT_EQ(PartNames(broken), expected);
}

// Three parts have 3! = 6 orders, so 3000 trials should give about 500 of each.
TEST(FracturedObject, RandomOrderIsAUniformPermutationFromTheWorldsRandom) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, NoObjective);
    broken.orderRule = OrderRule::Random;
    std::map<std::vector<std::string>, int> seen;
    constexpr int Trials = 3000;
    for (int i = 0; i < Trials; ++i) {
        broken.Initialize();
        ++seen[PartNames(broken)];
    }
    // An order that did not turn up has no entry in the map, so the loop below would miss it; the
    // size check catches it.
    ASSERT_EQ(seen.size(), 6u) << "every order of three parts turns up";
    for (const auto& [order, count] : seen) {
        // The standard deviation of a count is about 20 (the root of 3000 x 1/6 x 5/6), so a band
        // of 100 either way is nearly five of them wide.
        EXPECT_GT(count, Trials / 6 - 100);
        EXPECT_LT(count, Trials / 6 + 100);
    }

    fx.world.Random().Seed(42);
    broken.Initialize();
    const auto first = PartNames(broken);
    // Equal results need more than equal draws: Initialize must also start from the child order
    // each time. Shuffling the list left by the previous call would in general end in another
    // order.
    fx.world.Random().Seed(42);
    broken.Initialize();
    EXPECT_EQ(PartNames(broken), first) << "the same seed gives the same order";
}

TEST(FracturedObject, AnObjectiveInitialisesARandomOrderBeforeThePlayerArrives) {
    EffectsTestWorld fx;
    // The rule is set in the callback because the list is already filled when MakeBreakable
    // returns with an objective time; setting it afterwards would need another Initialize.
    FracturedObject& broken = fx.MakeBreakable<FracturedObject>(
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 4, {Kiln::Colors::Red},
        [](FracturedObject& b) { b.orderRule = OrderRule::Random; });
    auto names = PartNames(broken);
    // The order is random, so the names are compared sorted: a match shows that no part was lost
    // or listed twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Names({0, 1, 2, 3}));
}

// A rule outside the enumeration is refused when Initialize reads it, not when the field is set,
// and the message carries the field's name and the number.
TEST(FracturedObject, AnOrderRuleOutsideItsCasesIsRefused) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable(Cross, NoObjective);
    broken.orderRule = static_cast<OrderRule>(7);
    try {
        broken.Initialize();
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "orderRule: 7");
    }
}

TEST(FracturedObject, CenterIsTheMeanWorldPositionOfTheChildren) {
    EffectsTestWorld fx;
    // The mean of the three positions is (1, 2, 0); moving the object by 10 along X makes it (11,
    // 2, 0).
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {3, 0, 0}, {0, 6, 0}}, NoObjective);
    broken.Transform().SetPosition({10, 0, 0}); // the parts move along: their world positions count
    broken.Initialize();
    KilnTests::ExpectNear(broken.Center(), {11, 2, 0}, 1e-5f);
}

// With no children there is no mean to divide out, so the centre falls back to the object's own
// position, and a removal returns null.
TEST(FracturedObject, AnObjectWithoutChildrenIsCentredOnItselfAndHasNoParts) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({}, NoObjective);
    broken.Transform().SetPosition({5, 1, 2});
    broken.Initialize();
    KilnTests::ExpectNear(broken.Center(), {5, 1, 2}, 1e-5f);
    EXPECT_TRUE(broken.Parts().empty());
    EXPECT_EQ(broken.RemovePart(), nullptr);
}

TEST(FracturedObject, RemovesPartsInOrderAndLeavesTheirObjectsToTheCaller) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{1, 0, 0}, {2, 0, 0}});
    // Both pointers are taken before any removal, so they can be compared with what RemovePart
    // returns.
    Kiln::SceneObject* first = &Part(broken, 0);
    Kiln::SceneObject* second = &Part(broken, 1);
    EXPECT_EQ(broken.RemovePart(), first);
    EXPECT_EQ(PartNames(broken), Names({1}));
    EXPECT_EQ(broken.RemovePart(), second);
    EXPECT_TRUE(broken.Parts().empty());
    EXPECT_EQ(broken.RemovePart(), nullptr);
    // A frame runs before the count is read, so a destroy put off to the end of the frame would
    // show up too.
    fx.Step();
    EXPECT_EQ(broken.Transform().ChildCount(), 2) << "removing does not destroy";
}

TEST(FracturedObject, RemovesNothingBeforeInitialiseOrOutsideItsParts) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{1, 0, 0}, {2, 0, 0}}, NoObjective);
    // Both forms of RemovePart must cope with a list that has not been built yet, even when handed
    // a real child.
    EXPECT_EQ(broken.RemovePart(), nullptr);
    EXPECT_EQ(broken.RemovePart(&Part(broken, 0)), nullptr);
    broken.Initialize();
    Kiln::SceneObject& stranger = fx.world.CreateObject("Stranger");
    // Refused removals must leave the list whole: a foreign object and null both return null, and
    // the size is still 2 afterwards.
    EXPECT_EQ(broken.RemovePart(&stranger), nullptr);
    EXPECT_EQ(broken.RemovePart(nullptr), nullptr);
    EXPECT_EQ(broken.Parts().size(), 2u);
    EXPECT_EQ(broken.RemovePart(&Part(broken, 1)), &Part(broken, 1));
    EXPECT_EQ(broken.RemovePart(&Part(broken, 1)), nullptr) << "a part is removed once";
    // The single valid removal used copy 0. Copy 1 still being inactive shows that none of the
    // refused calls reached the splash.
    EXPECT_FALSE(fx.SplashCopy(1)->ActiveSelf()) << "only the one removal splashed";
}

TEST(FracturedObject, ARemovedPartSplashesInItsColourWhereItStood) {
    EffectsTestWorld fx;
    const Kiln::Color violet{0.5f, 0, 1, 1};
    // With one material the colour draw has a single outcome, so the exact colour can be checked
    // both on the particle and on its renderer's material.
    FracturedObject& broken = fx.MakeBreakable({{1, 2, 3}}, 4, {violet});
    broken.RemovePart();
    Kiln::SceneObject* splash = fx.SplashCopy(0);
    ASSERT_TRUE(splash->ActiveSelf());
    KilnTests::ExpectNear(splash->Transform().Position(), {1, 2, 3}, 1e-5f);
    EXPECT_EQ(splash->GetComponent<HardSplashParticle>()->Color(), violet);
    EXPECT_EQ(splash->GetComponent<Kiln::ParticleRenderer>()->GetMaterial().color, violet);
    EXPECT_TRUE(splash->GetComponent<Kiln::ParticleSystem>()->IsPlaying());
}

TEST(FracturedObject, BothHardnessesSplashAndAnUnknownOneIsRefused) {
    // Each hardness gets its own world, so its splash is copy 0; in a shared world the second
    // splash would take the next copy.
    for (HardnessType hardness : {HardnessType::Soft, HardnessType::Hard}) {
        EffectsTestWorld fx;
        FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}});
        broken.hardnessType = hardness;
        broken.RemovePart();
        EXPECT_TRUE(fx.SplashCopy(0)->ActiveSelf());
    }
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}});
    broken.hardnessType = static_cast<HardnessType>(5);
    try {
        // The hardness is looked at during the removal, so a bad value surfaces here and not at
        // the assignment above.
        broken.RemovePart();
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "hardnessType: 5");
    }
}

TEST(FracturedObject, TheSplashColourIsOneOfThePartsMaterialsEachEquallyLikely) {
    EffectsTestWorld fx;
    const std::vector<Kiln::Color> colors{Kiln::Colors::Red, Kiln::Colors::Green, {0, 0, 1, 1}};
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}}, 4, colors);
    std::vector<int> counts(colors.size(), 0);
    constexpr int Trials = 3000;
    for (int i = 0; i < Trials; ++i) {
        // Initialize lists the part again although it was removed in the previous round, so one
        // part serves all 3000 trials.
        broken.Initialize();
        broken.RemovePart();
        // The four splash copies are used in turn: trial 0 takes copy 0, trial 3 copy 3, trial 4
        // copy 0 again.
        const Kiln::Color got = fx.SplashCopy(i % 4)->GetComponent<HardSplashParticle>()->Color();
        const auto found = std::find(colors.begin(), colors.end(), got);
        ASSERT_NE(found, colors.end());
        ++counts[static_cast<std::size_t>(found - colors.begin())];
    }
    for (int count : counts) {
        // About 1000 hits are expected per colour with a standard deviation near 26, so the band
        // of 120 is more than four deviations wide.
        EXPECT_GT(count, Trials / 3 - 120);
        EXPECT_LT(count, Trials / 3 + 120);
    }
}

TEST(FracturedObject, WithoutASplashNoCoinsArePaid) {
    EffectsTestWorld fx(EffectsLayout{.splashParticleProbability = 0});
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}});
    broken.giveCoin = true;
    // Coins are certain by their own settings, so only the missing splash can hold them back.
    broken.coinProbability = 1;
    broken.coinCount = 2;
    broken.RemovePart();
    broken.RemovePart();
    EXPECT_FALSE(fx.SplashCopy(0)->ActiveSelf());
    EXPECT_FALSE(fx.CoinCopy(0)->ActiveSelf());
}

// Each removal draws, in order: the splash (Value), the material (Range over three), the coins (Value).
// A twin of the world's random source, copied just before the removal, predicts what happens.
TEST(FracturedObject, DrawsTheSplashTheMaterialAndTheCoinsInThatOrder) {
    // Pools of one make every removal reuse copy 0, so the references taken below serve all 200
    // rounds.
    EffectsTestWorld fx(
        EffectsLayout{.splashParticleProbability = 0.6f, .splashPoolSize = 1, .coinPoolSize = 1});
    const std::vector<Kiln::Color> colors{Kiln::Colors::Red, Kiln::Colors::Green, {0, 0, 1, 1}};
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}}, 4, colors);
    broken.giveCoin = true;
    broken.coinProbability = 0.5f;
    broken.coinCount = 1;
    auto& splash = *fx.SplashCopy(0)->GetComponent<HardSplashParticle>();
    auto& splashSystem = *fx.SplashCopy(0)->GetComponent<Kiln::ParticleSystem>();
    auto& coinSystem = *fx.CoinCopy(0)->GetComponent<Kiln::ParticleSystem>();
    int splashes = 0, payments = 0;
    for (int i = 0; i < 200; ++i) {
        broken.Initialize();
        // The reused copies keep their state between rounds, so it is cleared first: playing
        // stops, the colour becomes one that is not in the list, and a duration of -1 marks a
        // burst that has not been started.
        splashSystem.Stop();
        splash.SetColor(Kiln::Colors::Clear);
        coinSystem.Stop();
        coinSystem.duration = -1;

        // A copy, not a reference: drawing from it leaves the world's source where it was. It is
        // taken after Initialize and right before RemovePart, so both start from the same state.
        Kiln::Random twin = fx.world.Random();
        // The two comparisons treat a tie differently: a splash draw of exactly 0.6 splashes,
        // while a coin draw of exactly 0.5 does not pay. Without a splash, neither the material
        // nor the coins are predicted from a draw.
        const bool splashed = !(twin.Value() > 0.6f);
        const int material = splashed ? twin.Range(0, 3) : -1;
        const bool pays = splashed && 0.5f > twin.Value();

        broken.RemovePart();
        ASSERT_EQ(splashSystem.IsPlaying(), splashed) << "removal " << i;
        if (splashed) {
            ASSERT_EQ(splash.Color(), colors[static_cast<std::size_t>(material)]) << "removal " << i;
        }
        ASSERT_EQ(coinSystem.duration != -1, pays) << "removal " << i;
        splashes += splashed;
        payments += pays;
    }
    // About 120 splashes and 60 payments are expected. The loose bounds only make sure that each
    // outcome really occurred, splashes without payment included.
    EXPECT_GT(splashes, 80);
    EXPECT_GT(payments, 20);
    EXPECT_LT(payments, splashes);
}

TEST(FracturedObject, TheFirstPayingPartsBurstsLastTheObjectivesTimeEachOneAHundredthLonger) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}}, 4);
    broken.giveCoin = true;
    broken.coinProbability = 1;
    broken.coinCount = 3;
    broken.RemovePart();
    // Burst i lasts the objective's 4 s plus i x 0.01 s; its start lifetime is set to the same
    // value.
    const float expected[] = {4.0f, 4.01f, 4.02f};
    for (int i = 0; i < 3; ++i) {
        Kiln::SceneObject* burst = fx.CoinCopy(i);
        ASSERT_TRUE(burst->ActiveSelf());
        KilnTests::ExpectNear(burst->Transform().Position(), {0, 0, 0}, 1e-5f);
        const auto& system = *burst->GetComponent<Kiln::ParticleSystem>();
        EXPECT_NEAR(system.duration, expected[i], 1e-5);
        EXPECT_EQ(system.startLifetime, system.duration);
        EXPECT_TRUE(system.IsPlaying());
    }
    EXPECT_FALSE(fx.CoinCopy(3)->ActiveSelf()) << "coinCount bursts, no more";
}

// A later part pays after 1.5 s: its bursts last what is left of the objective's time, plus 0.01 s for
// every burst the object started before. The clock starts only with a paying part.
struct LaterPartCase {
    const char* name;
    float time;
    bool firstGivesCoin;
    // Zero is a case of its own: with firstGivesCoin set, the first part starts the clock but no
    // burst.
    int firstCoinCount;
    float laterDuration; // of the later part's first burst
};

class LaterPayingPart : public ::testing::TestWithParam<LaterPartCase> {};

TEST_P(LaterPayingPart, IsTimedByTheCoinClock) {
    const LaterPartCase& c = GetParam();
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}}, c.time);
    broken.coinProbability = 1;
    broken.giveCoin = c.firstGivesCoin;
    broken.coinCount = c.firstCoinCount;
    broken.RemovePart();
    // In the first case 4 - 1.5 s are left and three bursts came before: 2.5 + 0.03 = 2.53 s. With
    // a time of 1 the rest would be -0.5, which counts as 0, so only the 0.03 remains.
    fx.StepSeconds(1.5);
    broken.giveCoin = true;
    broken.coinCount = 2;
    broken.RemovePart();
    // The later part's bursts follow those of the first in the pool, so its first copy has the
    // index firstCoinCount, or 0 if the first part paid nothing.
    const auto& later =
        *fx.CoinCopy(c.firstGivesCoin ? c.firstCoinCount : 0)->GetComponent<Kiln::ParticleSystem>();
    EXPECT_NEAR(later.duration, c.laterDuration, 1e-4);
    const auto& next =
        *fx.CoinCopy((c.firstGivesCoin ? c.firstCoinCount : 0) + 1)->GetComponent<Kiln::ParticleSystem>();
    EXPECT_NEAR(next.duration, c.laterDuration + 0.01f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterPayingPart,
                         ::testing::Values(LaterPartCase{"AfterThreeBursts", 4, true, 3, 2.5f + 0.03f},
                                           LaterPartCase{"ClockStartedWithoutBursts", 4, true, 0, 2.5f},
                                           LaterPartCase{"ClockNotStartedWithoutCoins", 4, false, 3, 4.0f},
                                           LaterPartCase{"PastTheObjectivesTime", 1, true, 3, 0.03f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FracturedObject, CoinsNeedTheCoinDrawBelowTheProbability) {
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    broken.giveCoin = true;
    broken.coinCount = 1;
    // The probability must be greater than the draw, so 0 pays nothing even on a draw of 0. No
    // copy is used by that, and the second part's burst is still copy 0.
    broken.coinProbability = 0;
    broken.RemovePart();
    EXPECT_FALSE(fx.CoinCopy(0)->ActiveSelf());
    broken.coinProbability = 1;
    broken.RemovePart();
    EXPECT_TRUE(fx.CoinCopy(0)->ActiveSelf());
}

} // namespace
