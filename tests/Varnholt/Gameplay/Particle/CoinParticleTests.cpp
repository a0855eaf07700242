/*
 * Checks how a particle burst becomes one coin on the counter: when the burst stops, an image
 * flies over the HUD panel for `Flight` seconds, and the total rises as it lands. A burst is
 * started either directly through PlayBurst or by removing a part of a coin-paying breakable
 * object. The tests then step frames by hand and watch the panel's children and the coin total.
 * Each test builds its own EffectsTestWorld, so no pooled burst or total carries over. The pool
 * tests shrink the pool to one burst to force its reuse.
 */
#include "Varnholt/Gameplay/EffectsTestWorld.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EffectsTesting::EffectsLayout;
using EffectsTesting::EffectsTestWorld;
using Varnholt::Gameplay::FracturedObject;

constexpr float Flight = Varnholt::Gameplay::Particle::CoinParticle::CoinFlightSeconds;

// Hands out a coin burst and plays it for `duration`, as a paying part does.
Kiln::ParticleSystem& PlayBurst(EffectsTestWorld& fx, const Kiln::Vec3& position, float duration,
                                const Kiln::Quat& rotation = Kiln::QuatIdentity) {
    Kiln::SceneObject* burst = fx.pooler->SpawnFromPool("CoinParticle", position, rotation);
    auto& system = *burst->GetComponent<Kiln::ParticleSystem>();
    // Stopped first so that the new duration and lifetime are both in place before Play starts the
    // burst.
    system.Stop();
    system.duration = duration;
    system.startLifetime = duration;
    system.Play();
    return system;
}

// The HUD coin image that the frame's updates just launched (only one may be flying).
Kiln::SceneObject* OnlyFlyingCoin(const EffectsTestWorld& fx) {
    // Images are found by name among the panel's direct children. The first match wins, so a
    // second coin in flight would go unnoticed here.
    for (Kiln::Transform* child : fx.gamePanel->Transform().Children()) {
        if (child->Object().Name() == "UI Coin") {
            return &child->Object();
        }
    }
    return nullptr;
}

// The parameter is the number of particles in a burst; the payout must stay at one coin whatever
// it is.
class OneCoinPerBurst : public ::testing::TestWithParam<int> {};

TEST_P(OneCoinPerBurst, AStoppedBurstFliesOneCoinThatAddsOne) {
    EffectsTestWorld fx(EffectsLayout{.particlesPerCoinBurst = GetParam()});
    Kiln::ParticleSystem& system = PlayBurst(fx, {0, 0, 0}, 0.3f);
    double launched = -1, arrived = -1;
    int mostInFlight = 0;
    // Runs the full 2 s instead of ending at the first arrival, so a late second coin would still
    // show up in mostInFlight or in the total.
    while (fx.world.Time().time < 2) {
        fx.Step();
        mostInFlight = std::max(mostInFlight, fx.FlyingCoins());
        if (launched < 0 && fx.FlyingCoins() == 1) {
            launched = fx.world.Time().time;
            EXPECT_TRUE(system.IsStopped());
            EXPECT_EQ(fx.CoinTotal(), 0) << "the coin counts when it arrives";
        }
        if (arrived < 0 && fx.CoinTotal() == 1) {
            arrived = fx.world.Time().time;
            EXPECT_EQ(fx.FlyingCoins(), 0) << "the image goes when it arrives";
        }
    }
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(fx.CoinTotal(), 1);
    ASSERT_GT(launched, 0);
    // Both times are read after a whole step, so their difference can miss the real flight time by
    // about a frame; 1.5 frames allows for that.
    EXPECT_NEAR(arrived - launched, Flight, EffectsTestWorld::FrameTime * 1.5);
}

INSTANTIATE_TEST_SUITE_P(ParticleCounts, OneCoinPerBurst, ::testing::Values(1, 3, 10));

TEST(CoinParticle, TheCoinFliesFromTheHudPanelToTheCoinIcon) {
    EffectsTestWorld fx;
    PlayBurst(fx, {0, 0, 0}, 0.2f);
    Kiln::SceneObject* coin = nullptr;
    while (!coin && fx.world.Time().time < 1) {
        fx.Step();
        coin = OnlyFlyingCoin(fx);
    }
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Transform().Parent(), &fx.gamePanel->Transform());
    EXPECT_FALSE(coin->IsTemplate());
    // The raw pointer must not be used once the image is destroyed; the reference turns false
    // then, which the last checks rely on.
    const Kiln::ObjectRef coinRef = coin;
    // Two frames short of landing the image must be within 5 of the icon. The three frames after
    // that end one frame past `Flight`, when it must be gone and counted.
    fx.StepSeconds(Flight - 2 * EffectsTestWorld::FrameTime);
    ASSERT_TRUE(coinRef);
    KilnTests::ExpectNear(coinRef->Transform().Position(), EffectsTestWorld::CoinIconPosition, 5);
    fx.StepSeconds(3 * EffectsTestWorld::FrameTime);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(fx.CoinTotal(), 1);
}

TEST(CoinParticle, LaunchesFromWhereItsParticleWasLastSeenAlive) {
    EffectsTestWorld fx(EffectsLayout{.particlesPerCoinBurst = 1});
    const Kiln::Quat turned = glm::angleAxis(glm::radians(40.0f), Kiln::Vec3(0, 1, 0));
    Kiln::ParticleSystem& system = PlayBurst(fx, {1, 2, 3}, 0.4f, turned);
    system.startSpeed = 2; // the particle drifts away from the burst's origin
    Kiln::Vec3 lastSeen{0, 0, 0};
    for (int frame = 0; frame < 120; ++frame) {
        bool launched = false;
        // The callback sees the coin within its launch frame, while lastSeen still holds the
        // particle position read after the previous frame. That position is local to the burst, so
        // TransformPoint applies the burst's place and its 40 degree turn before the projection to
        // the screen.
        fx.StepWatching([&] {
            if (Kiln::SceneObject* coin = OnlyFlyingCoin(fx)) {
                const Kiln::Vec3 expected =
                    fx.camera->WorldToScreenPoint(system.Transform().TransformPoint(lastSeen));
                KilnTests::ExpectNear(coin->Transform().Position(), expected, 1e-3f);
                // At speed 2 over a 0.4 s life the particle drifts up to about 0.8, so this rules
                // out a launch that merely used the burst's origin.
                EXPECT_GT(glm::length(lastSeen), 0.5f);
                launched = true;
            }
        });
        if (launched) {
            return;
        }
        Kiln::Particle particle;
        if (system.GetParticles(&particle, 1) == 1) {
            lastSeen = particle.position;
        }
    }
    FAIL() << "no coin was launched";
}

TEST(CoinParticle, ABurstThatNeverHadAParticleLaunchesFromItsOrigin) {
    // With zero particles there is no last position to launch from, so the expected point is the
    // burst's own position projected to the screen.
    EffectsTestWorld fx(EffectsLayout{.particlesPerCoinBurst = 0});
    PlayBurst(fx, {2, 1, 0}, 0.2f);
    for (int frame = 0; frame < 60; ++frame) {
        bool launched = false;
        fx.StepWatching([&] {
            if (Kiln::SceneObject* coin = OnlyFlyingCoin(fx)) {
                KilnTests::ExpectNear(coin->Transform().Position(), fx.camera->WorldToScreenPoint({2, 1, 0}),
                                      1e-3f);
                launched = true;
            }
        });
        if (launched) {
            return;
        }
    }
    FAIL() << "no coin was launched";
}

// The bursts of one paying part end 0.01 s apart, so their coins reach the counter one by one.
TEST(CoinParticle, CoinsOfOnePartArriveAHundredthOfASecondApart) {
    // Four of these frames fit into the 0.01 s gap, so each arrival falls in a frame of its own.
    // With a frame of 1/60 s, several coins could land in one step and the gaps could not be
    // measured.
    constexpr float Frame = 0.0025f;
    EffectsTestWorld fx;
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}}, 0.5f);
    broken.giveCoin = true;
    broken.coinProbability = 1;
    broken.coinCount = 3;
    broken.RemovePart();
    std::vector<double> arrivals;
    int total = 0;
    while (fx.world.Time().time < 2) {
        fx.Step(Frame);
        const int now = fx.CoinTotal();
        ASSERT_LE(now - total, 1) << "one coin at a time";
        if (now > total) {
            arrivals.push_back(fx.world.Time().time);
        }
        total = now;
    }
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_NEAR(arrivals[1] - arrivals[0], 0.01, Frame * 1.1);
    EXPECT_NEAR(arrivals[2] - arrivals[1], 0.01, Frame * 1.1);
}

// More bursts alive than the pool holds: a burst handed out again before it stopped pays its coin then,
// so no coin is lost.
TEST(CoinParticle, ABurstHandedOutAgainBeforeItStoppedPaysItsCoinFirst) {
    EffectsTestWorld fx(EffectsLayout{.coinPoolSize = 1});
    PlayBurst(fx, {0, 0, 0}, 1);
    fx.StepSeconds(0.3);
    EXPECT_EQ(fx.FlyingCoins(), 0);
    // No frame is stepped between this call and the check below, so the coin in flight must come
    // from the call itself, 0.3 s into a burst of 1 s.
    PlayBurst(fx, {0, 0, 0}, 1);
    EXPECT_EQ(fx.FlyingCoins(), 1) << "the first play's coin is launched at the hand-out";
    fx.StepSeconds(3);
    EXPECT_EQ(fx.CoinTotal(), 2);
}

TEST(CoinParticle, APartPayingMoreCoinsThanThePoolHoldsLosesNone) {
    EffectsTestWorld fx(EffectsLayout{.coinPoolSize = 1});
    FracturedObject& broken = fx.MakeBreakable({{0, 0, 0}, {1, 0, 0}}, 0.3f);
    broken.giveCoin = true;
    broken.coinProbability = 1;
    broken.coinCount = 3;
    broken.RemovePart();
    fx.StepSeconds(0.1);
    broken.RemovePart();
    fx.StepSeconds(3);
    // Two parts at three coins each make 6, though the pool holds a single burst that has to serve
    // them all.
    EXPECT_EQ(fx.CoinTotal(), 6);
}

TEST(CoinParticle, ABurstHandedOutAgainAfterItStoppedOwesNothing) {
    EffectsTestWorld fx(EffectsLayout{.coinPoolSize = 1});
    PlayBurst(fx, {0, 0, 0}, 0.2f);
    fx.StepSeconds(1.5);
    ASSERT_EQ(fx.CoinTotal(), 1);
    // Spawned directly instead of through PlayBurst, so the test itself does not replay the burst.
    // The first coin has already been counted, and the total must stay at 1.
    fx.pooler->SpawnFromPool("CoinParticle", {0, 0, 0}, Kiln::QuatIdentity);
    fx.StepSeconds(1.5);
    EXPECT_EQ(fx.CoinTotal(), 1);
    EXPECT_EQ(fx.FlyingCoins(), 0);
}

TEST(CoinParticle, WithoutACoinImageToFlyTheCoinCountsAtOnce) {
    EffectsTestWorld fx;
    fx.ui->uiCoinPrefab = nullptr;
    PlayBurst(fx, {0, 0, 0}, 0.2f);
    fx.StepSeconds(0.3);
    EXPECT_EQ(fx.CoinTotal(), 1);
    EXPECT_EQ(fx.FlyingCoins(), 0);
    // A further second shows that the coin counted at once is not counted again later.
    fx.StepSeconds(1);
    EXPECT_EQ(fx.CoinTotal(), 1);
}

} // namespace
