// Recycled storage for routines' coroutine frames.
//
// Every routine lives in a coroutine frame that is made when the routine is called and freed when it is
// destroyed. Straight from the heap that is one allocation each time a routine starts, which steady play
// (a finish, its confetti, a gift opening) must not pay. A freed frame is kept instead, in one list per
// size class (Step bytes apart, up to LargestKept; larger frames come from the heap every time), and the
// next frame of that class takes it. Once a routine of some size has run, starting another of that size
// allocates nothing. What is kept is the most frames of each class that were alive at once, no more.
//
// The lists belong to the thread: engines on several threads share none and need no lock. A frame freed
// on another thread than the one that made it joins the freeing thread's lists, which is sound because
// every kept frame came from the global heap. A thread's kept frames go back to the heap when the thread
// ends (the main thread's at process exit); frames freed after that go straight to the heap.
//
// Under AddressSanitizer a kept frame is poisoned, so that touching a destroyed routine's frame is still
// reported even though the memory was not freed.
#pragma once

#include <cstddef>

namespace Kiln {

class Routine;

class RoutineFrames {
public:
    static constexpr std::size_t Step = 64;
    static constexpr std::size_t LargestKept = 8192;

    // A frame of at least `size` bytes: a kept one of its class if there is one, else from the heap.
    static void* Take(std::size_t size);
    // Keeps a frame that Take gave for `size` bytes (on this thread's lists) for the next Take.
    static void Give(void* frame, std::size_t size) noexcept;

    // Makes sure `count` frames of `size` bytes' class are kept on this thread, so that that many
    // routines of this size can start without allocating even the first time.
    static void Reserve(std::size_t size, std::size_t count);
    // Lets a routine that was never started go, keeping its frame: the way to ready a frame of exactly
    // that routine's size, so that its first start allocates nothing (its body never runs).
    static void ReadyFrameOf(Routine unstarted);
    // Frames kept on this thread, in all classes.
    static std::size_t KeptFrames();
    // Gives this thread's kept frames back to the heap.
    static void Release() noexcept;
};

} // namespace Kiln
