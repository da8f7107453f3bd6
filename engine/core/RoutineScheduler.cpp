/*
 * Runs coroutines in slices: Start resumes a new routine at once, the awaiter it stops on calls
 * Suspend to store the wait and queue the record, and a later ProcessQueue pass resumes it when
 * the wait is over. A root routine and those nested in it share one RoutineState, whose
 * resumePoint is the innermost suspended frame. Finish frees the record, unless it still sits in a
 * queue; then whoever next walks that queue does. A routine may stop itself while its code is
 * running, so its frame is destroyed only once control is back in Resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// ---- coroutine plumbing ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& p = self.promise();
    RoutineState* s = p.state;
    if (p.continuation) {
        // A nested routine hands control back to its caller unless the whole routine ended.
        if (s && !s->failed && !s->stopped) return p.continuation;
        // After a throw or a stop the awaiting routine is not resumed; control falls back to
        // Resume, and Finish destroys the root frame. An exception in a nested routine thus ends
        // the whole chain and cannot be caught by the one awaiting it.
        return std::noop_coroutine();
    }
    if (s) s->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled so its type can be told apart; one not derived from
        // std::exception keeps the default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string where = "routine";
    std::string context;
    if (state && state->owner) {
        where = "routine of " + std::string(state->owner->TypeName());
        context = state->owner->Owner().Name();
    }
    Log::Error("Exception in " + where + ": " + what, context);
    if (state) state->failed = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    // Returning the child transfers control straight into it from its initial suspension, so
    // nesting does not grow the stack.
    return child;
}

void detail::SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineState* s = h.promise().state;
    Engine* e = Engine::CurrentOrNull();
    if (!s || !e) return;  // a routine resumed by hand outside the engine just stays suspended
    e->Routines().Suspend(*s, h, kind, seconds, std::move(condition));
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (auto* queue : {&frameQueue_, &fixedQueue_}) {
        for (RoutineState* s : *queue) {
            // A released record has already lost its frame, so only the record is left to delete.
            if (!s->released && s->root) s->root.destroy();
            delete s;
        }
        queue->clear();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto* s = new RoutineState();
    // Ids start at 1, which keeps 0 for the empty handle.
    s->id = ++nextId_;
    s->root = routine.Release();
    s->resumePoint = s->root;
    s->owner = &owner;
    s->root.promise().state = s;
    owner.routines_.push_back(s);
    ++live_;
    // Copied before Resume, because a routine that ends without waiting has its record deleted in
    // there.
    RoutineHandle handle{s->id};
    Resume(*s);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.resumePoint.resume();
    s.running = false;
    // Finish may delete s, so nothing may touch the record after this call.
    if (s.finished || s.failed || s.stopped) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.released) return;
    // Set before the frame is destroyed: destructors of the routine's locals may call back into
    // Stop, which then returns at once.
    s.released = true;
    if (s.root) s.root.destroy();
    s.root = {};
    if (s.owner) {
        auto& list = s.owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), &s), list.end());
        s.owner = nullptr;
    }
    --live_;
    if (!s.queued) delete &s;
}

void RoutineScheduler::Stop(RoutineState& s) {
    if (s.released) return;
    s.stopped = true;
    // A running coroutine must not be destroyed; it is only marked here, and Resume finishes it at
    // its next suspension.
    if (!s.running) Finish(s);
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (RoutineState* s : owner.routines_) {
        if (s->id == handle.id) {
            Stop(*s);
            // Finish may have erased from the list being iterated, so the loop cannot go on.
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    auto list = owner.routines_;  // Finish edits the owner's list
    for (RoutineState* s : list) Stop(*s);
}

void RoutineScheduler::Suspend(RoutineState& s, std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                               std::function<bool()> condition) {
    s.resumePoint = h;
    s.wait = kind;
    s.condition = std::move(condition);
    const Engine& e = Engine::Current();
    s.sinceFrame = e.FrameCount();
    // A 2 second wait begun at game time 10.0 is due at 12.0 and resumes in the first later frame
    // pass that sees at least that time.
    if (kind == detail::WaitKind::GameSeconds) s.due = e.GameTimeExact() + seconds;
    if (kind == detail::WaitKind::RealSeconds) s.due = e.RealTimeExact() + seconds;
    if (s.stopped || s.queued) return;  // a stopped routine is dropped when control returns
    s.queued = true;
    (kind == detail::WaitKind::FixedStep ? fixedQueue_ : frameQueue_).push_back(&s);
}

bool RoutineScheduler::Ready(RoutineState& s) const {
    const Engine& e = Engine::Current();
    switch (s.wait) {
        case detail::WaitKind::FixedStep:
            return true;
        case detail::WaitKind::Frame:
            return e.FrameCount() > s.sinceFrame;
        case detail::WaitKind::GameSeconds:
            return e.FrameCount() > s.sinceFrame && e.GameTimeExact() >= s.due;
        case detail::WaitKind::RealSeconds:
            return e.FrameCount() > s.sinceFrame && e.RealTimeExact() >= s.due;
        case detail::WaitKind::Until:
            if (e.FrameCount() <= s.sinceFrame) return false;
            try {
                return !s.condition || s.condition();
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in a routine's wait condition: ") + ex.what());
            } catch (...) {
                Log::Error("Exception in a routine's wait condition");
            }
            // Reporting a failed condition as ready takes the record out of the wait; ProcessQueue
            // then sees the flag and finishes it instead of resuming it.
            s.failed = true;
            return true;
    }
    return false;
}

void RoutineScheduler::ProcessQueue(std::vector<RoutineState*>& queue, bool fixedStep) {
    // Routines that wait again while this pass runs land in the (now empty) queue and are
    // not resumed twice; the ones still waiting go back in front of them, in their order.
    std::vector<RoutineState*> pass;
    pass.swap(queue);
    scratch_.clear();
    for (size_t i = 0; i < pass.size(); ++i) {
        RoutineState* s = pass[i];
        if (s->released) {
            delete s;
            continue;
        }
        // The fixed queue holds nothing but FixedStep waits, so its pass needs no readiness check.
        if (!fixedStep && !Ready(*s)) {
            scratch_.push_back(s);
            continue;
        }
        // Cleared before resuming so that Suspend can queue the record again and Finish can delete
        // it directly.
        s->queued = false;
        if (s->failed) {
            Finish(*s);
            continue;
        }
        Resume(*s);
    }
    if (!scratch_.empty()) {
        // With A, B, C queued and only B ready, B waiting again leaves queue = B and scratch_ = A,
        // C; the result is A, C, B.
        scratch_.insert(scratch_.end(), queue.begin(), queue.end());
        queue.swap(scratch_);
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeFixedStepWaiters() { ProcessQueue(fixedQueue_, true); }

void RoutineScheduler::ResumeFrameWaiters() { ProcessQueue(frameQueue_, false); }

}  // namespace engine
