#pragma once
// Owns every running routine and resumes them at their points of the frame.
// Each routine waits on one thing at a time, so its record carries the wait itself and the
// scheduler keeps two queues: routines waiting for the fixed step, and the rest.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineState {
    uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  ///< the innermost suspended routine
    Component* owner = nullptr;
    detail::WaitKind wait = detail::WaitKind::Frame;
    double due = 0.0;          ///< game or real time at which a seconds wait ends
    int64_t sinceFrame = 0;    ///< frame in which the wait began
    std::function<bool()> condition;
    bool running = false;
    bool queued = false;    ///< sits in one of the scheduler's queues
    bool finished = false;  ///< returned
    bool failed = false;    ///< threw
    bool stopped = false;
    bool released = false;  ///< frame destroyed; the record waits to leave its queue
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` owned by `owner`, running it to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);

    /// Called by the frame loop after each physics step.
    void ResumeFixedStepWaiters();
    /// Called by the frame loop once per frame, after the updates.
    void ResumeFrameWaiters();

    /// Called from the awaiters.
    void Suspend(RoutineState& state, std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                 std::function<bool()> condition);

    int LiveCount() const { return live_; }

private:
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    void Stop(RoutineState& s);
    bool Ready(RoutineState& s) const;
    void ProcessQueue(std::vector<RoutineState*>& queue, bool fixedStep);

    std::vector<RoutineState*> frameQueue_;
    std::vector<RoutineState*> fixedQueue_;
    std::vector<RoutineState*> scratch_;
    uint64_t nextId_ = 0;
    int live_ = 0;
};

}  // namespace engine
