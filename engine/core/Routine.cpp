/*
 * Moves control between nested coroutines: awaiting a Routine jumps into the child, which shares
 * the parent's RoutineState, and a child that ends normally jumps back to its parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.state = parent.promise().state;
    if (child.state) child.state->current = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A failed child does not resume its parent; the no-op coroutine returns control to whoever
    // resumed the chain.
    if (p.parent && !p.failed) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    std::string host = "?";
    if (state && state->host) host = state->host->typeName() + " on '" + state->hostObject->name() + "'";
    try {
        // Rethrowing the active exception lets the handlers below tell std::exception from other
        // types.
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine of {} threw: {}", host, e.what());
    } catch (...) {
        Log::Error("A routine of {} threw an unknown exception", host);
    }
    if (state) state->done = true;
}

RoutineState::~RoutineState() {
    // Destroying the outermost frame also destroys the child Routines it holds, and their frames
    // with them.
    if (top) top.destroy();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->wait = kind;
    // A wait begun in frame 10 gets readyFrame 11.
    s->readyFrame = Time::frameCount() + 1;
    s->predicate = predicate;
    if (kind == WaitKind::Seconds)
        s->until = Time::timeAsDouble() + amount;
    else if (kind == WaitKind::SecondsRealtime)
        s->until = Time::realtimeSinceStartupAsDouble() + amount;
}

}  // namespace engine
