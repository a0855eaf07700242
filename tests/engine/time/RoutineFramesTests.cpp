/*
 * Checks that coroutine frames are kept when routines end and reused by later ones, so that
 * repeated starts need no heap allocation. Nested routines built from Leaf, Middle and Chain give
 * known step counts and destruction orders, while other tests call Take, Give and Reserve
 * directly. Kept frames are counted per thread, so the fixture empties the list around each test,
 * and the threaded test moves frames from workers to a fresh thread.
 */
#include "support/AllocationCounter.hpp"
#include "time/RoutineFrames.hpp"
#include "time/Routines.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Lets the poisoning test at the end compile only where the sanitizer's header and functions are
// available.
#define KILN_TEST_ASAN 1
#endif

namespace {

struct Owner : Kiln::Component {};

// Records when a routine's local goes, to see the order in which a stopped chain is destroyed.
struct Trace {
    // A reference, so the vector must outlive every routine that holds a Trace.
    std::vector<std::string>& out;
    std::string name;
    Trace(std::vector<std::string>& into, std::string label) : out(into), name(std::move(label)) {}
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    // Runs when the coroutine's locals are destroyed, both after a normal end and when the routine
    // is stopped at a wait. The push_back can allocate, so tests that count allocations reserve
    // room first.
    ~Trace() { out.push_back(name); }
};

// Adds 3 to steps in a full run: one inside Start, one a frame later and one after 0.05 s, which
// is about three frames of 1/60 s.
Kiln::Routine Leaf(std::vector<std::string>& order, int& steps) {
    const Trace trace(order, "leaf");
    ++steps;
    co_await Kiln::WaitFrame{};
    ++steps;
    co_await Kiln::WaitSeconds{0.05f};
    ++steps;
}

Kiln::Routine Middle(std::vector<std::string>& order, int& steps) {
    const Trace trace(order, "middle");
    co_await Leaf(order, steps);
    // Leaf has already raised steps by now, so the condition holds when it is first asked. It is
    // here to send a WaitUntil through the reused frames too.
    co_await Kiln::WaitUntil{[&steps] { return steps > 0; }};
}

// The outermost of three nested routines, each with a frame of its own. A full run adds 4 to
// steps: three in Leaf and one here.
Kiln::Routine Chain(std::vector<std::string>& order, int& steps) {
    const Trace trace(order, "top");
    co_await Middle(order, steps);
    ++steps;
}

class RoutineFramesTest : public ::testing::Test {
protected:
    // Starts each test with no kept frames, so that exact counts hold. TearDown alone would not
    // do: it runs before the fixture's members are destroyed, and a routine still running then
    // gives its frame back afterwards.
    void SetUp() override { Kiln::RoutineFrames::Release(); }
    void TearDown() override { Kiln::RoutineFrames::Release(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move before Update, as timed waits are measured against the world's
            // time.
            world.Time().time += 1.0 / 60.0;
            routines.Update();
        }
    }

    std::vector<std::string> order; // outlives the routines: a routine still running writes to it as it goes
    Kiln::World world{1};
    // Declared after the world it refers to, so it is destroyed first.
    Kiln::Routines routines{world};
    Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
};

TEST_F(RoutineFramesTest, ARoutineRunAgainAllocatesNothingWhetherItEndsOrIsStopped) {
    // Room for the labels of all three runs, so that the Trace destructors do not add allocations
    // to the counts.
    order.reserve(16);
    int steps = 0;
    routines.Start(owner, Chain(order, steps)); // the first run makes the three frames
    Frames(10);
    // Frames come back only when the routines are destroyed, so the count of kept frames means
    // something only once none is running.
    ASSERT_EQ(routines.Count(), 0u);
    EXPECT_EQ(Kiln::RoutineFrames::KeptFrames(), 3u);

    // clear keeps the vector's capacity, so the space reserved above still serves the counted
    // runs.
    order.clear();
    steps = 0;
    const KilnTests::AllocationCounter ended;
    routines.Start(owner, Chain(order, steps));
    Frames(10);
    EXPECT_EQ(ended.Count(), 0);
    EXPECT_EQ(steps, 4) << "the reused frames run the whole chain as new ones do";

    // order still holds the three labels of the run before. Three more make six, within the 16
    // reserved.
    const KilnTests::AllocationCounter stopped;
    const Kiln::RoutineHandle handle = routines.Start(owner, Chain(order, steps));
    // One frame takes Leaf past its WaitFrame and into the 0.05 s wait, so all three routines are
    // suspended when the chain is stopped.
    Frames(1);
    routines.Stop(handle);
    EXPECT_EQ(stopped.Count(), 0);
    EXPECT_EQ(Kiln::RoutineFrames::KeptFrames(), 3u);
}

TEST_F(RoutineFramesTest, AStoppedChainIsDestroyedInnermostFirst) {
    int steps = 0;
    const Kiln::RoutineHandle handle = routines.Start(owner, Chain(order, steps));
    Frames(1);
    // Nothing may have been destroyed yet, or the order checked below would not come from Stop.
    ASSERT_TRUE(order.empty());
    routines.Stop(handle);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "middle", "top"}));
    EXPECT_FALSE(routines.IsRunning(handle));
}

TEST_F(RoutineFramesTest, AReadiedFrameMakesTheFirstStartFreeWithoutRunningTheBody) {
    int steps = 0;
    // Calling Leaf only creates the suspended coroutine; its body has not begun, so no Trace
    // exists and order stays empty when the frame is given up.
    Kiln::RoutineFrames::ReadyFrameOf(Leaf(order, steps));
    EXPECT_EQ(steps, 0) << "a readied routine never runs";
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Kiln::RoutineFrames::KeptFrames(), 1u);
    order.reserve(4);
    const KilnTests::AllocationCounter counter;
    routines.Start(owner, Leaf(order, steps));
    EXPECT_EQ(counter.Count(), 0);
    // Start runs the body up to its first wait, which gives one step without any Update.
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineFramesTest, FramesAreKeptBySizeClass) {
    using Kiln::RoutineFrames;
    struct Case {
        std::size_t kept;
        std::size_t asked;
        bool reused;
    };
    constexpr std::size_t Step = RoutineFrames::Step;
    // A frame serves any request in its own class, where sizes round up to a multiple of Step.
    // Step + 1 and 2 * Step share a class, but Step and Step + 1 do not. A larger kept frame is
    // not used for a smaller class, as the fifth row shows.
    const std::array cases{
        Case{1, 1, true},
        Case{1, Step, true},
        Case{Step + 1, 2 * Step, true},
        Case{Step, Step + 1, false},
        Case{2 * Step, Step, false},
        Case{RoutineFrames::LargestKept, RoutineFrames::LargestKept - 1, true},
    };
    for (const Case& c : cases) {
        RoutineFrames::Release();
        // Taking from an empty list and giving the frame back leaves exactly one kept frame, of
        // the class under test.
        RoutineFrames::Give(RoutineFrames::Take(c.kept), c.kept);
        const KilnTests::AllocationCounter counter;
        void* frame = RoutineFrames::Take(c.asked);
        EXPECT_EQ(counter.Count() == 0, c.reused) << c.kept << " bytes kept, " << c.asked << " asked";
        RoutineFrames::Give(frame, c.asked);
    }

    RoutineFrames::Release();
    const std::size_t large = RoutineFrames::LargestKept + 1;
    RoutineFrames::Give(RoutineFrames::Take(large), large);
    EXPECT_EQ(RoutineFrames::KeptFrames(), 0u) << "a frame above the largest class goes back to the heap";
}

TEST_F(RoutineFramesTest, ReserveReadiesFramesForTheFirstStarts) {
    using Kiln::RoutineFrames;
    // Reserve fills up to the count instead of adding to it: two calls for 2 leave 2 frames, not
    // 4.
    RoutineFrames::Reserve(300, 2);
    RoutineFrames::Reserve(300, 2); // already there: nothing more
    EXPECT_EQ(RoutineFrames::KeptFrames(), 2u);
    std::array<void*, 3> frames{};
    const KilnTests::AllocationCounter counter;
    // 290 and 300 bytes fall in the same class, so both reserved frames fit and the third Take is
    // the first to reach the heap.
    frames[0] = RoutineFrames::Take(290);
    frames[1] = RoutineFrames::Take(300);
    EXPECT_EQ(counter.Count(), 0);
    frames[2] = RoutineFrames::Take(300);
    EXPECT_EQ(counter.Count(), 1) << "only the reserved count is ready";
    // The first frame was taken as 290 bytes but can be given back as 300, because both sizes name
    // the same class. The one that came from the heap is kept as well, which makes three.
    for (void* frame : frames) {
        RoutineFrames::Give(frame, 300);
    }
    EXPECT_EQ(RoutineFrames::KeptFrames(), 3u);
}

// Each thread runs its own world; routines made on one thread are destroyed on another, so that frames
// move between threads' lists. Under the sanitizers this shows the lists neither race nor leak (each
// thread gives its frames back when it ends).
TEST(RoutineFramesThreads, FramesFreedOnAnotherThreadAreKeptThereSafely) {
    constexpr int Threads = 4;
    constexpr int Rounds = 200;
    std::vector<std::thread> workers;
    workers.reserve(Threads);
    // Each worker writes only its own element here and in handedOver, and both are read after the
    // joins, so no lock is needed.
    std::array<int, Threads> finished{};
    std::array<std::vector<Kiln::Routine>, Threads> handedOver;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t, &finished, &handedOver] {
            Kiln::World world{1};
            Kiln::Routines routines{world};
            Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
            std::vector<std::string> order;
            int steps = 0;
            for (int round = 0; round < Rounds; ++round) {
                routines.Start(owner, Chain(order, steps));
                // Six frames cover the one-frame wait, the 0.05 s wait and the steps after them,
                // so each round finishes its chain and adds exactly 4 to steps.
                for (int frame = 0; frame < 6; ++frame) {
                    world.Time().time += 1.0 / 60.0;
                    routines.Update();
                }
                order.clear();
            }
            finished[static_cast<std::size_t>(t)] = steps;
            for (int i = 0; i < 8; ++i) {
                // These routines refer to this worker's order and steps, which are gone by the
                // time the frames are freed. That works only because their bodies never run, so
                // they must not be started later.
                handedOver[static_cast<std::size_t>(t)].push_back(Chain(order, steps)); // never started
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int steps : finished) {
        EXPECT_EQ(steps, 4 * Rounds);
    }
    // A new thread begins with an empty list, so its count is exactly what it frees: 8 from each
    // of 4 workers, 32 in all. Each unstarted Chain has just its own frame, since Middle and Leaf
    // are created only when the body runs.
    std::thread([&handedOver] {
        for (auto& routines : handedOver) {
            routines.clear(); // frames made on the workers, freed here
        }
        EXPECT_EQ(Kiln::RoutineFrames::KeptFrames(), 8u * Threads);
    }).join();
}

#ifdef KILN_TEST_ASAN
TEST_F(RoutineFramesTest, AKeptFrameIsPoisonedUntilTakenAgain) {
    void* frame = Kiln::RoutineFrames::Take(200);
    Kiln::RoutineFrames::Give(frame, 200);
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(frame) + 100));
    // The same address is expected because SetUp emptied the list, which leaves this frame as the
    // only one to reuse.
    EXPECT_EQ(Kiln::RoutineFrames::Take(200), frame);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(frame) + 100));
    Kiln::RoutineFrames::Give(frame, 200);
}
#endif

} // namespace
