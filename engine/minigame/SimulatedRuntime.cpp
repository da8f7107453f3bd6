/*
 * Plays the part of a runtime by recording each call and answering it from a script, or with a
 * generic success when none exists. Answers and messages pass through Queue, which either forwards
 * them to the shared MiniGameRuntime queue or holds them in delayed_. FrameEnded counts the held
 * items down and releases them, so it must run once per frame for delays to elapse.
 */
#include "engine/minigame/SimulatedRuntime.h"

#include <algorithm>

namespace engine::minigame {

ScriptedAnswer ScriptedAnswer::Failure(std::string_view errMsg, int delayFrames) {
    return {false, HostValue::Object().Set("errMsg", HostValue::String(errMsg)), delayFrames, 1};
}

void SimulatedRuntime::Script(std::string method, std::vector<ScriptedAnswer> answers) {
    // Scripting a method again restarts it at its first answer. An empty list just removes the
    // script, so a stored list always has the last element that Call relies on.
    std::erase_if(scripts_, [&](const MethodScript& s) { return s.method == method; });
    if (!answers.empty()) scripts_.push_back({std::move(method), std::move(answers), 0});
}

void SimulatedRuntime::Call(std::string method, HostValue args, ResultHandler done) {
    calls_.push_back({method, std::move(args)});
    auto script =
        std::find_if(scripts_.begin(), scripts_.end(), [&](const MethodScript& s) { return s.method == method; });
    ScriptedAnswer answer =
        ScriptedAnswer::Success(HostValue::Object().Set("errMsg", HostValue::String(method + ":ok")));
    if (script != scripts_.end()) {
        // The last answer repeats once the list is used up: two answers are picked as 0, 1, 1, 1.
        answer = script->answers[std::min(script->used, script->answers.size() - 1)];
        ++script->used;
    }
    // A times of 0 leaves the call unanswered, and 2 runs the handler twice.
    for (int i = 0; i < answer.times; ++i)
        Queue(std::pair{done, RuntimeResult{answer.ok, answer.value}}, answer.delayFrames);
}

void SimulatedRuntime::SendLater(HostMessage message, int delayFrames) { Queue(std::move(message), delayFrames); }

void SimulatedRuntime::Queue(MiniGameRuntime::Pending item, int delayFrames) {
    if (delayFrames <= 0) {
        if (auto* message = std::get_if<HostMessage>(&item)) {
            MiniGameRuntime::Send(std::move(*message));
        } else {
            auto& [done, result] = std::get<std::pair<ResultHandler, RuntimeResult>>(item);
            MiniGameRuntime::PostResult(std::move(done), std::move(result));
        }
        return;
    }
    delayed_.push_back({delayFrames, std::move(item)});
}

void SimulatedRuntime::FrameEnded() {
    std::vector<Delayed> due;
    std::vector<Delayed> keep;
    for (auto& d : delayed_) {
        // Testing below zero makes a delay of 1 survive this frame end (1 to 0) and fall due at
        // the next (0 to -1), one frame later than an undelayed item.
        if (--d.framesLeft < 0)
            due.push_back(std::move(d));
        else
            keep.push_back(std::move(d));
    }
    delayed_.swap(keep);
    for (auto& d : due) Queue(std::move(d.item), 0);
}

int SimulatedRuntime::CallCount(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const ReceivedCall& c) { return c.method == method; }));
}

}  // namespace engine::minigame
