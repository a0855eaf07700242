/*
 * Checks how routines advance: Start runs the first step at once, and each later Update resumes
 * those whose wait is over. The coroutines record their progress in a list or a counter, which the
 * tests compare after a known number of 1/60 s frames. Stopping by handle, through the owner and
 * through an exception are covered too, each with its effect on the count of running routines.
 */
#include "core/Log.hpp"
#include "time/Routines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner : Kiln::Component {};

class RoutinesTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Time().time += 1.0 / 60.0;
            routines.Update();
            // Comes after Update, so an object destroyed by a test still takes part in one more
            // update before it goes.
            world.FlushDestroyed();
        }
    }

    Kiln::World world{1};
    Kiln::Routines routines{world};
    Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> steps;
};

Kiln::Routine Child(std::vector<std::string>& steps) {
    steps.emplace_back("child start");
    co_await Kiln::WaitFrame{};
    steps.emplace_back("child end");
}

Kiln::Routine Parent(std::vector<std::string>& steps, bool& flag) {
    steps.emplace_back("start");
    co_await Kiln::WaitSeconds{0.5f};
    steps.emplace_back("after wait");
    // Captures the flag by reference, so the condition sees the change the test makes between
    // frames.
    co_await Kiln::WaitUntil{[&] { return flag; }};
    steps.emplace_back("after until");
    co_await Child(steps);
    steps.emplace_back("end");
}

TEST_F(RoutinesTest, FirstStepsRunInsideStartAndWaitsResumeInOrder) {
    bool flag = false;
    const auto handle = routines.Start(owner, Parent(steps, flag));
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    // 29 frames come to about 0.483 s, just short of the 0.5 s wait; the thirtieth completes it.
    Frames(29);
    EXPECT_EQ(steps.size(), 1u);
    Frames(1); // 0.5 s
    EXPECT_EQ(steps.back(), "after wait");
    Frames(5);
    EXPECT_EQ(steps.back(), "after wait");
    flag = true;
    // One update both passes the condition and runs the child's first step; awaiting a child costs
    // no frame of its own.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "after wait", "after until", "child start"}));
    // The parent resumes in the same update in which its child ends, so both last entries appear
    // together.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "after wait", "after until", "child start",
                                               "child end", "end"}));
    EXPECT_FALSE(routines.IsRunning(handle));
}

Kiln::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await Kiln::WaitFrame{};
    }
}

TEST_F(RoutinesTest, StopsWhenTheOwnerIsDeactivatedOrDestroyed) {
    int ticks = 0;
    routines.Start(owner, Forever(ticks));
    Frames(3);
    // One tick inside Start and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    owner.Object().SetActive(false);
    Frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(routines.Count(), 0u);

    owner.Object().SetActive(true);
    routines.Start(owner, Forever(ticks));
    world.Destroy(owner.Object());
    Frames(3);
    // From 4, Start adds one tick and the first Update another, before FlushDestroyed removes the
    // object. The two frames left add nothing.
    EXPECT_EQ(ticks, 6) << "destruction takes effect at the end of the frame";
    EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(RoutinesTest, StopByHandleLeavesOthersRunning) {
    int first = 0, second = 0;
    const auto a = routines.Start(owner, Forever(first));
    routines.Start(owner, Forever(second));
    routines.Stop(a);
    Frames(2);
    // The stopped routine has only the tick from Start, while the other has that and one for each
    // of the two frames.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

Kiln::Routine Failing() {
    // The wait moves the throw out of Start and into a later Update, where other routines are
    // being advanced as well.
    co_await Kiln::WaitFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(RoutinesTest, AnErrorIsLoggedAndStopsOnlyThatRoutine) {
    int ticks = 0;
    Kiln::LogCapture capture;
    routines.Start(owner, Failing());
    routines.Start(owner, Forever(ticks));
    Frames(2);
    EXPECT_TRUE(capture.Contains("broken step", Kiln::LogLevel::Error));
    EXPECT_EQ(routines.Count(), 1u);
    // One tick from Start and two from the frames: the second routine misses no update, not even
    // the one in which the first fails.
    EXPECT_EQ(ticks, 3);
}

} // namespace
