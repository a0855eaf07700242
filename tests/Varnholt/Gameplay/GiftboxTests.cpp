/*
 * Checks that a gift box swaps the gift template it is given for a live copy standing where the
 * box stands, and that coins from the box and from the gift are timed against the objective above
 * them. Each test builds a small world, lets MakeBreakable set up the box through a callback, then
 * reads the box back. The coin tests go through FirstBurstDuration, which forces one coin burst
 * and returns its duration. The box's gift field holds the template before setup and the copy
 * afterwards.
 */
#include "EffectsTestWorld.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using EffectsTesting::EffectsTestWorld;
using Varnholt::Gameplay::FracturedObject;
using Varnholt::Gameplay::Giftbox;

// Any negative time would do: the parameterised test below tests for `time < 0` and then
// initializes the box itself.
constexpr float NoObjective = -1;

// A gift template: a breakable object of two parts.
Kiln::SceneObject& GiftTemplate(EffectsTestWorld& fx) {
    Kiln::SceneObject& gift = fx.world.CreateTemplate("Gift");
    gift.AddComponent<FracturedObject>();
    for (int i = 0; i < 2; ++i) {
        Kiln::SceneObject& part = fx.world.CreateObject("Gift Part", &gift.Transform());
        part.Transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        part.AddComponent<Kiln::MeshRenderer>().SetMaterial(Kiln::Material("lit", Kiln::Colors::Green));
    }
    return gift;
}

float FirstBurstDuration(EffectsTestWorld& fx, FracturedObject& broken) {
    // Probability 1 and a count of 1 make the removed part yield a coin whatever the random draws
    // are, so coin copy 0 exists when it is read.
    broken.giveCoin = true;
    broken.coinProbability = 1;
    broken.coinCount = 1;
    broken.RemovePart();
    return fx.CoinCopy(0)->GetComponent<Kiln::ParticleSystem>()->duration;
}

TEST(Giftbox, PlacesACopyOfItsGiftInsideItself) {
    EffectsTestWorld fx;
    Kiln::SceneObject& gift = GiftTemplate(fx);
    Giftbox& box = fx.MakeBreakable<Giftbox>({{0, 0, 0}}, 4, {Kiln::Colors::Red}, [&](Giftbox& b) {
        b.giftObject = &gift;
        b.giftRotation = {0, 90, 0};
        b.giftScale = 0.5f;
        b.Transform().SetPosition({3, 0, 10});
        // With the parent away from the origin, the box's local and world positions differ, so
        // mixing them up when placing the copy would fail the distance check.
        b.Transform().Parent()->SetPosition({1, 0, 0}); // the objective holding the box stands aside
    });

    Kiln::SceneObject* copy = box.giftObject.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &gift) << "giftObject now names the copy";
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Transform().Parent(), box.Transform().Parent());
    EXPECT_NEAR(glm::distance(copy->Transform().Position(), box.Transform().Position()), 0, 1e-5);
    const Kiln::Quat expected = glm::angleAxis(glm::radians(90.0f), Kiln::Vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(copy->Transform().Rotation(), expected)), 1, 1e-5);
    EXPECT_EQ(copy->Transform().LocalScale(), Kiln::Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(copy->Transform().ChildCount(), 2);
    EXPECT_TRUE(gift.IsTemplate());
}

TEST(Giftbox, TheGiftTimesItsCoinsAgainstTheObjectiveAboveTheBox) {
    EffectsTestWorld fx;
    Kiln::SceneObject& gift = GiftTemplate(fx);
    Giftbox& box = fx.MakeBreakable<Giftbox>({{0, 0, 0}}, 3, {Kiln::Colors::Red},
                                             [&](Giftbox& b) { b.giftObject = &gift; });
    auto* inside = box.giftObject->GetComponent<FracturedObject>();
    ASSERT_NE(inside, nullptr);
    inside->Initialize(); // as the counted objective does when it switches to the gift
    EXPECT_NEAR(FirstBurstDuration(fx, *inside), 3, 1e-5);
}

struct BoxCoinCase {
    const char* name;
    float time;
    float firstDuration;
};

class GiftboxCoins : public ::testing::TestWithParam<BoxCoinCase> {};

// A box looks up no objective at creation: its own coins are timed against the objective above it, or
// against nothing.
TEST_P(GiftboxCoins, AreTimedAgainstTheNearestObjectiveOrNone) {
    EffectsTestWorld fx;
    Giftbox& box = fx.MakeBreakable<Giftbox>({{0, 0, 0}, {1, 0, 0}}, GetParam().time);
    if (GetParam().time < 0) {
        box.Initialize();
    }
    // The first burst lasts as long as the objective's time and the second 0.01 longer: 3 then
    // 3.01 under an objective, 0 then 0.01 without one.
    EXPECT_NEAR(FirstBurstDuration(fx, box), GetParam().firstDuration, 1e-5);
    box.RemovePart();
    EXPECT_NEAR(fx.CoinCopy(1)->GetComponent<Kiln::ParticleSystem>()->duration,
                GetParam().firstDuration + 0.01f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, GiftboxCoins,
                         ::testing::Values(BoxCoinCase{"UnderAnObjective", 3, 3},
                                           BoxCoinCase{"WithoutAnObjective", NoObjective, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Giftbox, WithoutAGiftTemplateMakesNothing) {
    EffectsTestWorld fx;
    // Counted before the box is built, so a stray gift object would push the difference above 3.
    const std::size_t before = fx.world.ObjectCount();
    Giftbox& box = fx.MakeBreakable<Giftbox>({{0, 0, 0}}, 4);
    EXPECT_FALSE(box.giftObject);
    EXPECT_EQ(fx.world.ObjectCount(), before + 3) << "the objective, the box and its part";
    EXPECT_EQ(box.Parts().size(), 1u);
}

} // namespace
