#pragma once
// Routines: C++20 coroutines a component starts and the frame loop resumes.
//
//   Routine Fade(CanvasGroup& g) {
//       while (g.Alpha() > 0.1f) { g.SetAlpha(g.Alpha() - 0.05f); co_await WaitFrame{}; }
//   }
//   StartRoutine(Fade(group));
//
// Waits: WaitFrame (next frame), WaitSeconds (game clock), WaitRealSeconds (unscaled),
// WaitFixedStep (after the next physics step), WaitUntil / WaitWhile (checked once per frame,
// first on the next frame), and `co_await OtherRoutine()` (runs it inside this one).
// A routine ends when it returns, when it throws (logged), when it is stopped, and when its
// component's object is deactivated or destroyed.
//
// Lifetime rule for routine bodies: parameters taken by reference must outlive the routine;
// prefer values and Ref<T> handles, and re-check Ref<T> after every wait.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

/// Identifies a started routine; empty when StartRoutine refused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;         ///< the root routine's record, shared by nested ones
        std::coroutine_handle<> continuation;  ///< the awaiting routine, when nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine runs it to completion inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
enum class WaitKind { Frame, GameSeconds, RealSeconds, FixedStep, Until };
/// Registers the suspended routine with the frame loop's scheduler.
void SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace detail

/// Resumes on the next frame, after the updates.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, detail::WaitKind::Frame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of game time (scaled) have passed; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, detail::WaitKind::GameSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, detail::WaitKind::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step (inside the fixed-step phase).
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, detail::WaitKind::FixedStep, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame (from the next one on) at which `condition` holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, detail::WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame (from the next one on) at which `condition` no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto c = condition;
        detail::SuspendRoutine(h, detail::WaitKind::Until, 0, [c] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
