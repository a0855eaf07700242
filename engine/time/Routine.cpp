/*
 * Turns each co_await in a routine into a note in its promise: the kind of wait and what ends it.
 * The scheduler reads those notes and resumes the coroutine. A nested routine is linked to its
 * parent until it is done.
 */
#include "time/Routine.hpp"

namespace Kiln {

Co::suspend_always Routine::promise_type::await_transform(WaitSeconds seconds) {
    wait = WaitKind::Seconds;
    // Stored as an absolute time: at 10.0, a wait of 0.5 ends at 10.5. Negative waits count as
    // zero.
    resumeAt = (now ? *now : 0.0) + (seconds.seconds > 0 ? seconds.seconds : 0.0f);
    return {};
}

Co::suspend_always Routine::promise_type::await_transform(WaitUntil until) {
    wait = WaitKind::Until;
    condition = std::move(until.condition);
    return {};
}

Co::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    wait = WaitKind::Frame;
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine nested) {
    return ChildAwaiter{nested.Release(), Handle::from_promise(*this)};
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
    if (!child) {
        return true;
    }
    auto& promise = child.promise();
    promise.now = parent.promise().now;
    promise.parent = parent;
    child.resume(); // the child's first steps run inside the await
    if (child.done()) {
        return true; // await_resume collects it
    }
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
    return false;
}

void Routine::promise_type::ChildAwaiter::await_resume() {
    auto& promise = parent.promise();
    promise.wait = WaitKind::None;
    if (child && child.done()) {
        // Kept before the child is destroyed, then thrown again inside the parent, which may catch
        // it.
        std::exception_ptr childError = child.promise().error;
        if (promise.child == child) {
            promise.child = {};
        }
        child.destroy();
        child = {};
        if (childError) {
            std::rethrow_exception(childError);
        }
    }
}

} // namespace Kiln
