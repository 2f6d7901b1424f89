#pragma once
// Routines: timed behaviour written as C++20 coroutines.
//
//   engine::Routine Blink(float s) {
//       co_await engine::WaitForSeconds{s};
//       co_await OtherRoutine();          // runs it to its end
//   }
//   StartRoutine(Blink(0.1f));            // first step runs at once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
class SceneObject;
struct RoutineState;

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Child
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Shared state of one started routine (the whole chain of nested routines).
struct RoutineState {
    Routine::Handle top;
    Routine::Handle current;  // innermost running routine
    Behaviour* host = nullptr;
    SceneObject* hostObject = nullptr;
    std::shared_ptr<void> hostAlive;  // the host's control block
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    int readyFrame = 0;  // a frame wait resumes in a later frame than it started
    bool done = false;
    bool stopped = false;
    bool resuming = false;
    ~RoutineState();
};

// Handle for StopRoutine; empty when the routine could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    WaitAwaiter(WaitKind k, double a = 0.0, std::function<bool()> p = nullptr)
        : kind(k), amount(a), predicate(std::move(p)) {}
    WaitKind kind;
    double amount;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::NextFrame); }
};
// Scaled time: holds while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::Seconds, seconds); }
};
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return detail::WaitAwaiter(WaitKind::SecondsRealtime, seconds);
    }
};
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::EndOfFrame); }
};
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(WaitKind::FixedUpdate); }
};
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const {
        return detail::WaitAwaiter(WaitKind::Until, 0.0, predicate);
    }
};
struct WaitWhile {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const {
        return detail::WaitAwaiter(WaitKind::While, 0.0, predicate);
    }
};

}  // namespace engine
