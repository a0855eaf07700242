#include "ParticleTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using KilnTests::StopRecorder;

// A one-second play with one particle at its start that lives two seconds: the play's emission ends at
// 1 s, its particle dies at 2 s. Frames of 0.25 s; a frame that starts at time t runs frame number 4t.
class ParticleStopNoticeTest : public ::testing::Test, protected KilnTests::ParticleTestWorld {
protected:
    ParticleStopNoticeTest() {
        system.duration = 1;
        system.loop = false;
        system.startLifetime = 2;
        system.emission.bursts = {{0.0f, 1}};
    }

    Kiln::SceneObject& object = world.CreateObject("coin burst");
    Kiln::ParticleSystem& system = AddSystem(object);
    StopRecorder& recorder = object.AddComponent<StopRecorder>();
};

TEST_F(ParticleStopNoticeTest, SentOnceWhenTheDurationIsOverAndTheLastParticleHasDied) {
    system.Play();
    Frames(4, 0.25f); // emission over at 1 s
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 1);
    EXPECT_TRUE(recorder.times.empty());
    Frames(4, 0.25f);
    EXPECT_TRUE(recorder.times.empty());
    Frame(0.25f); // the particle, born in the first frame, dies in the frame that starts at 2 s
    ASSERT_EQ(recorder.times.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.times[0], 2.0);
    EXPECT_TRUE(system.IsStopped());
    Frames(20, 0.25f);
    EXPECT_EQ(recorder.times.size(), 1u);
}

TEST_F(ParticleStopNoticeTest, StopEndsEmissionAndTheNoticeWaitsForTheParticles) {
    system.loop = true; // would never end by itself
    system.Play();
    Frame(0.25f);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    Frames(7, 0.25f);
    EXPECT_TRUE(recorder.times.empty());
    Frame(0.25f); // the particle's two seconds are up
    EXPECT_EQ(recorder.times.size(), 1u);
}

TEST_F(ParticleStopNoticeTest, AStoppedSystemWithNoParticlesIsToldAtItsNextFrame) {
    system.emission.bursts.clear();
    system.Play();
    Frame(0.25f);
    system.Stop();
    EXPECT_TRUE(recorder.times.empty()); // never from inside Stop()
    Frame(0.25f);
    EXPECT_EQ(recorder.times.size(), 1u);
}

TEST_F(ParticleStopNoticeTest, APlayBeforeTheNoticeFoldsBothPlaysIntoOne) {
    system.Play();
    Frames(6, 0.25f); // emission over, the first particle still alive
    system.Play();    // a new play: the notice now waits for its end
    EXPECT_TRUE(system.IsPlaying());
    Frames(4, 0.25f); // the first particle dies at 2 s; the second play still emits until 2.5 s
    EXPECT_TRUE(recorder.times.empty());
    Frames(30, 0.25f);
    ASSERT_EQ(recorder.times.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.times[0], 3.5); // the second particle, born at 1.5 s, dies at 3.5 s
}

TEST_F(ParticleStopNoticeTest, StopThenPlayInOneFrameSendsNothingForTheInterruptedPlay) {
    // How a reused coin burst is restarted: stop, new duration and lifetime, play.
    system.Play();
    Frame(0.25f);
    system.Stop();
    system.duration = 0.5f;
    system.startLifetime = 0.5f;
    system.Play();
    Frames(12, 0.25f);
    EXPECT_EQ(recorder.times.size(), 1u);
}

TEST_F(ParticleStopNoticeTest, StopOnASystemThatIsNotPlayingDoesNothing) {
    system.Stop(); // never played
    Frames(4, 0.25f);
    EXPECT_TRUE(recorder.times.empty());

    system.Play();
    Frames(12, 0.25f);
    ASSERT_EQ(recorder.times.size(), 1u);
    system.Stop(); // finished and told already
    Frames(4, 0.25f);
    EXPECT_EQ(recorder.times.size(), 1u);
}

TEST_F(ParticleStopNoticeTest, EachPlayThatEndsGetsItsOwnNotice) {
    for (int play = 1; play <= 3; ++play) {
        system.Play();
        Frames(12, 0.25f);
        EXPECT_EQ(recorder.times.size(), static_cast<std::size_t>(play));
    }
}

TEST_F(ParticleStopNoticeTest, OnlyEnabledListenersOnTheSameObjectAreTold) {
    StopRecorder& second = object.AddComponent<StopRecorder>();
    StopRecorder& switchedOff = object.AddComponent<StopRecorder>();
    switchedOff.SetEnabled(false);
    StopRecorder& elsewhere = world.CreateObject("elsewhere").AddComponent<StopRecorder>();
    system.Play();
    Frames(12, 0.25f);
    EXPECT_EQ(recorder.times.size(), 1u);
    EXPECT_EQ(second.times.size(), 1u);
    EXPECT_TRUE(switchedOff.times.empty());
    EXPECT_TRUE(elsewhere.times.empty());
}

struct Replayer : Kiln::Component, Kiln::ParticleStopListener {
    int heard = 0;
    void OnParticleSystemStopped(Kiln::ParticleSystem& system) override {
        if (++heard == 1) {
            system.Play();
        }
    }
};

TEST_F(ParticleStopNoticeTest, AListenerMayPlayAgainFromTheNotice) {
    Replayer& replayer = object.AddComponent<Replayer>();
    system.Play();
    Frames(12, 0.25f);
    EXPECT_EQ(replayer.heard, 1);
    EXPECT_TRUE(system.IsPlaying());
    Frames(12, 0.25f);
    EXPECT_EQ(replayer.heard, 2);
    EXPECT_EQ(recorder.times.size(), 2u);
}

} // namespace
