// Timed routines: steps separated by waits, written as coroutines.
//
//     Kiln::Routine Blink(Lamp& lamp) {
//         lamp.On();
//         co_await Kiln::WaitSeconds{0.5f};
//         lamp.Off();
//         co_await Kiln::WaitUntil{[&] { return lamp.Ready(); }};
//         co_await OtherRoutine(); // a nested routine, waited for to its end
//     }
//
// A routine does nothing until it is started by Routines::Start, which runs its first steps at once,
// inside the call, up to the first wait. Waits: seconds (by the world's time), a condition (checked
// once per frame), one frame, or a nested routine.
//
// A routine's coroutine frame comes from recycled storage (time/RoutineFrames.hpp): once a routine of its
// size has run on this thread, starting one allocates nothing.
#pragma once

#include "time/Coroutine.hpp"
#include "time/RoutineFrames.hpp"

#include <cstddef>

#include <exception>
#include <functional>
#include <utility>

namespace Kiln {

struct WaitSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitFrame {};

class Routine {
public:
    enum class WaitKind { None, Seconds, Until, Frame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        std::function<bool()> condition;
        Co::coroutine_handle<promise_type> child;
        Co::coroutine_handle<promise_type> parent;
        std::exception_ptr error;
        double* now = nullptr; // the clock of the scheduler running this routine

        static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Give(frame, size);
        }

        Routine get_return_object() {
            return Routine(Co::coroutine_handle<promise_type>::from_promise(*this));
        }
        Co::suspend_always initial_suspend() noexcept { return {}; }
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Co::suspend_always await_transform(WaitSeconds seconds);
        Co::suspend_always await_transform(WaitUntil until);
        Co::suspend_always await_transform(WaitFrame);
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine nested);
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Awaiting a nested routine: it starts at once and runs to its first wait inside the await; the parent
// resumes when the child has finished.
struct Routine::promise_type::ChildAwaiter {
    Handle child;
    Handle parent;
    bool await_ready();
    void await_suspend(Co::coroutine_handle<>) noexcept {}
    void await_resume();
};

} // namespace Kiln
