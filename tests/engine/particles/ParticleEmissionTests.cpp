/*
 * Steps a particle system through frames of chosen length and checks how many particles it has
 * made, kept or lost. Each test sets the fields of the fixture's one system, calls Play() or
 * Emit(), advances the world with Frame() or Frames(), then reads the count and the play state.
 * Play() alone makes nothing: particles from the rate and the bursts appear as frames run, while
 * Emit() adds its particles at once.
 */
#include "ParticleTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::ParticleSystem;

class ParticleEmissionTest : public ::testing::Test, protected KilnTests::ParticleTestWorld {
protected:
    // Bound after the world base is built, so the world it is created in already exists. AddSystem
    // has switched off play on awake and the steady rate, so a test gets only the emission it asks
    // for.
    ParticleSystem& system = AddSystem("burst");
};

TEST_F(ParticleEmissionTest, SteadyRateOverSteppedTime) {
    // rate × elapsed play time, whole particles, whatever the frame length.
    const struct {
        float rate;
        float frame;
        int frames;
        // Fractions of a particle are not rounded up: 4/s over four frames of 0.2 s is 3.2, so 3,
        // and 10/s over 59 frames of 1/60 s is 9.83, so 9.
        int expected;
    } cases[] = {
        {10, 1.0f / 60, 60, 10}, {10, 1.0f / 60, 59, 9}, {30, 1.0f / 30, 30, 30},
        {4, 0.25f, 1, 1},        {4, 0.2f, 4, 3},        {1000, 0.1f, 1, 100},
    };
    for (const auto& c : cases) {
        // All cases share one system. Clear() drops the particles of the last case, and Stop() is
        // needed because Play() on a playing system would carry its clock on.
        system.Clear();
        system.Stop();
        system.loop = true;
        // No case runs longer than about a second, so neither the end of a cycle nor a death can
        // disturb the count.
        system.duration = 100;
        system.startLifetime = 100;
        system.emission.rateOverTime = c.rate;
        system.Play();
        Frames(c.frames, c.frame);
        EXPECT_EQ(system.ParticleCount(), c.expected)
            << c.rate << "/s, " << c.frames << " frames of " << c.frame;
    }
}

TEST_F(ParticleEmissionTest, BurstsFireOncePerCycleAtTheirTime) {
    system.duration = 1;
    system.loop = true;
    system.startLifetime = 100;
    system.emission.bursts = {{0.0f, 5}, {0.5f, 2}};
    system.Play();
    Frame(0.25f); // [0, 0.25): the burst at 0
    EXPECT_EQ(system.ParticleCount(), 5);
    Frame(0.25f); // [0.25, 0.5): nothing
    EXPECT_EQ(system.ParticleCount(), 5);
    Frame(0.25f); // [0.5, 0.75): the burst at 0.5
    EXPECT_EQ(system.ParticleCount(), 7);
    Frame(0.25f); // [0.75, 1): the cycle ends, the clock wraps
    EXPECT_EQ(system.ParticleCount(), 7);
    EXPECT_FLOAT_EQ(system.PlaybackTime(), 0.0f);
    Frame(0.25f); // the second cycle's burst at 0
    EXPECT_EQ(system.ParticleCount(), 12);
    Frame(2.0f); // one frame longer than two cycles fires every burst it crosses
    // The frame starts 0.25 s into a cycle and crosses 0.5, the wrap to 0, 0.5 and 0 again, so 12
    // grows by 14 to 26.
    EXPECT_EQ(system.ParticleCount(), 12 + 2 + 5 + 2 + 5);
}

TEST_F(ParticleEmissionTest, NonLoopingPlayEmitsOnceThenStopsEmittingAtItsDuration) {
    system.duration = 1;
    system.loop = false;
    system.startLifetime = 100;
    system.emission.rateOverTime = 10;
    system.emission.bursts = {{0.0f, 3}, {1.0f, 1}, {1.5f, 50}}; // at the very end: fires; past it: never
    system.Play();
    Frames(3, 0.25f);
    EXPECT_TRUE(system.IsPlaying());
    Frame(0.25f);
    EXPECT_FALSE(system.IsPlaying());
    // IsPlaying() ends with the emission, IsStopped() only once the particles are gone too.
    EXPECT_FALSE(system.IsStopped()); // particles still alive
    EXPECT_EQ(system.ParticleCount(), 3 + 1 + 10);
    // Two more seconds take the time well past 1.5 s, where the burst of 50 would show if it could
    // fire.
    Frames(8, 0.25f);
    EXPECT_EQ(system.ParticleCount(), 14);
}

TEST_F(ParticleEmissionTest, ParticlesDieWhenTheirLifetimeRunsOut) {
    system.duration = 10;
    system.startLifetime = 1;
    system.emission.bursts = {{0.0f, 4}};
    system.Play();
    Frame(0.25f); // born this frame, at age 0
    // The frame of birth does not age the particles, so these three take 0.75 s off a lifetime of
    // 1 s.
    Frames(3, 0.25f);
    EXPECT_EQ(system.ParticleCount(), 4);
    Kiln::Particle p;
    ASSERT_EQ(system.GetParticles(&p, 1), 1);
    EXPECT_FLOAT_EQ(p.remainingLifetime, 0.25f);
    EXPECT_FLOAT_EQ(p.LifeFraction(), 0.75f);
    Frame(0.25f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleEmissionTest, MaxParticlesCapsEmissionAndRoomComesBackAsParticlesDie) {
    system.maxParticles = 3;
    system.duration = 1;
    system.startLifetime = 0.5f;
    system.emission.bursts = {{0.0f, 10}};
    system.Play();
    Frame(0.1f);
    EXPECT_EQ(system.ParticleCount(), 3);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 3);
    // 0.6 s outlasts the 0.5 s lifetime, yet the clock stays short of the 1 s duration, so the
    // burst at 0 has no second cycle to refill the system.
    Frames(6, 0.1f); // all three die
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(ParticleEmissionTest, PlayOnAwakePlaysAtTheFirstFrameOnly) {
    // Added directly and not through AddSystem, so it keeps the default playOnAwake.
    auto& awake = world.CreateObject("awake").AddComponent<ParticleSystem>();
    EXPECT_TRUE(awake.playOnAwake);
    EXPECT_FALSE(awake.IsPlaying());
    Frame(0.1f);
    EXPECT_TRUE(awake.IsPlaying());
    EXPECT_FALSE(system.IsPlaying()); // playOnAwake off
}

TEST_F(ParticleEmissionTest, PlayOnAPlayingSystemKeepsItsClock) {
    system.duration = 2;
    system.emission.bursts = {{0.0f, 1}};
    system.startLifetime = 100;
    system.Play();
    Frames(2, 0.25f);
    system.Play();
    // A restarted clock would read 0 here, and the next frame would fire the burst at 0 again.
    EXPECT_FLOAT_EQ(system.PlaybackTime(), 0.5f);
    Frame(0.25f);
    EXPECT_EQ(system.ParticleCount(), 1); // no second burst
}

TEST_F(ParticleEmissionTest, DisabledEmissionMakesNothingButEmitStillWorks) {
    system.emission.enabled = false;
    system.emission.rateOverTime = 100;
    system.emission.bursts = {{0.0f, 5}};
    system.startLifetime = 10;
    system.Play();
    Frames(4, 0.25f);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit(2);
    EXPECT_EQ(system.ParticleCount(), 2);
}

TEST_F(ParticleEmissionTest, OddDurationsNeitherHangNorEmitBackwards) {
    system.startLifetime = 100;
    system.emission.bursts = {{0.0f, 1}};
    // A looping zero duration: cycles of a millisecond, each with its burst.
    system.loop = true;
    system.duration = 0;
    system.Play();
    // Cycles start at 0, 1, 2 and so on up to 10 ms, which makes 11 bursts. The extra half
    // millisecond keeps the end of the frame away from a cycle boundary, where rounding could
    // decide the count.
    Frame(0.0105f);
    EXPECT_EQ(system.ParticleCount(), 11);

    // A duration shortened below the play clock ends a non-looping play at the next frame.
    system.Stop();
    system.Clear();
    system.loop = false;
    system.duration = 10;
    system.emission.rateOverTime = 10;
    system.Play();
    Frames(10, 0.1f);
    const int before = system.ParticleCount();
    // The clock stands near 1 s, so the end of the play now lies behind it. The next frame has to
    // finish the play without emitting for a negative stretch of time.
    system.duration = 0.5f;
    Frame(0.1f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), before);
}

} // namespace
