/*
 * Keeps freed coroutine frames in per-thread linked lists, one per size class, and hands them out
 * again before turning to the heap. A routine's promise calls Take and Give through its operator
 * new and delete; both work out the class from the size alone, so Give needs the very size Take
 * was given. A kept frame stores its list link in its own first bytes, so keeping one allocates
 * nothing. At thread end the lists free what they hold and set a flag that sends later frames
 * straight to the heap.
 */
#include "time/RoutineFrames.hpp"

#include "time/Routine.hpp"

#include <array>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define KILN_POISON_KEPT_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KILN_POISON_KEPT_FRAMES 1
#endif
#endif

#ifdef KILN_POISON_KEPT_FRAMES
#include <sanitizer/asan_interface.h>
#endif

namespace Kiln {
namespace {

// 8192 / 64 gives 128 classes, numbered 0 to 127.
constexpr std::size_t ClassCount = RoutineFrames::LargestKept / RoutineFrames::Step;

// Class c holds frames of up to (c + 1) * Step bytes; ClassCount means "not kept".
constexpr std::size_t ClassOf(std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 8193 gives 128, which is ClassCount. Zero is
    // handled apart because size - 1 would wrap round to a huge number.
    return size == 0 ? 0 : (size - 1) / RoutineFrames::Step;
}
constexpr std::size_t ClassBytes(std::size_t sizeClass) {
    return (sizeClass + 1) * RoutineFrames::Step;
}

void Poison([[maybe_unused]] void* frame, [[maybe_unused]] std::size_t bytes) {
#ifdef KILN_POISON_KEPT_FRAMES
    ASAN_POISON_MEMORY_REGION(frame, bytes);
#endif
}
void Unpoison([[maybe_unused]] void* frame, [[maybe_unused]] std::size_t bytes) {
#ifdef KILN_POISON_KEPT_FRAMES
    ASAN_UNPOISON_MEMORY_REGION(frame, bytes);
#endif
}

// A kept frame's first bytes link it to the next kept frame of its class.
struct KeptFrame {
    KeptFrame* next;
};

class ThreadLists {
public:
    ThreadLists() = default;
    ThreadLists(const ThreadLists&) = delete;
    ThreadLists& operator=(const ThreadLists&) = delete;
    ~ThreadLists();

    void* Pop(std::size_t sizeClass) {
        KeptFrame* frame = _heads[sizeClass];
        if (!frame) {
            return nullptr;
        }
        // The link must be unpoisoned before it is read; the rest of the frame follows once it is
        // off the list.
        Unpoison(frame, sizeof(KeptFrame));
        _heads[sizeClass] = frame->next;
        Unpoison(frame, ClassBytes(sizeClass));
        --_counts[sizeClass];
        --_kept;
        return frame;
    }
    void Push(void* memory, std::size_t sizeClass) noexcept {
        auto* frame = new (memory) KeptFrame{_heads[sizeClass]};
        _heads[sizeClass] = frame;
        // Poisoned last, since the link has to be written first.
        Poison(frame, ClassBytes(sizeClass));
        ++_counts[sizeClass];
        ++_kept;
    }
    std::size_t Count(std::size_t sizeClass) const { return _counts[sizeClass]; }
    std::size_t Kept() const { return _kept; }
    void ReleaseAll() noexcept {
        for (std::size_t sizeClass = 0; sizeClass < ClassCount; ++sizeClass) {
            // Pop unpoisons each frame before the heap gets it back and brings the counts down to
            // zero.
            while (void* frame = Pop(sizeClass)) {
                ::operator delete(frame);
            }
        }
    }

private:
    std::array<KeptFrame*, ClassCount> _heads{};
    std::array<std::size_t, ClassCount> _counts{};
    std::size_t _kept = 0;
};

// Trivially destructible, so that it can still be read after the lists are gone at thread end.
thread_local constinit bool listsGone = false;

ThreadLists::~ThreadLists() {
    ReleaseAll();
    listsGone = true;
}

// This thread's lists, or none once they were destroyed at thread end.
ThreadLists* Lists() {
    if (listsGone) {
        return nullptr;
    }
    thread_local ThreadLists lists;
    return &lists;
}

} // namespace

void* RoutineFrames::Take(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= ClassCount) {
        return ::operator new(size);
    }
    if (ThreadLists* lists = Lists()) {
        if (void* frame = lists->Pop(sizeClass)) {
            return frame;
        }
    }
    // Allocates the whole class size, so that the frame fits later routines of its class: 100
    // bytes fall in class 1 and get 128.
    return ::operator new(ClassBytes(sizeClass));
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    if (ThreadLists* lists = Lists()) {
        lists->Push(frame, sizeClass);
        return;
    }
    ::operator delete(frame);
}

void RoutineFrames::Reserve(std::size_t size, std::size_t count) {
    const std::size_t sizeClass = ClassOf(size);
    ThreadLists* lists = Lists();
    if (sizeClass >= ClassCount || !lists) {
        return; // such frames are never kept
    }
    // Frames already kept count too: with 3 kept and a count of 5, two are allocated.
    while (lists->Count(sizeClass) < count) {
        lists->Push(::operator new(ClassBytes(sizeClass)), sizeClass);
    }
}

void RoutineFrames::ReadyFrameOf(Routine unstarted) {
    const Routine dropped = std::move(unstarted); // its frame goes to this thread's lists here
}

std::size_t RoutineFrames::KeptFrames() {
    const ThreadLists* lists = Lists();
    return lists ? lists->Kept() : 0;
}

void RoutineFrames::Release() noexcept {
    if (ThreadLists* lists = Lists()) {
        lists->ReleaseAll();
    }
}

} // namespace Kiln
