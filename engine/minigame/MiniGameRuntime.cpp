/*
 * Carries results and messages from the runtime to game code through one locked queue. PostResult
 * and Send add to it, and DeliverPending takes the whole batch and runs it in arrival order.
 * Messages go either to a receiver in the class table or to a scene object found by name. The
 * module drives this at the end of each frame.
 */
#include "engine/minigame/MiniGameRuntime.h"

#include <exception>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"

namespace engine::minigame {

namespace {

using Receivers = std::map<std::pair<std::string, std::string>, std::function<void(const std::string&)>, std::less<>>;

Receivers& ClassReceivers() {
    // A function-local static is created on first use, so registrations made during static
    // initialisation work in whatever order source files are initialised.
    static Receivers receivers;
    return receivers;
}

template <class F>
void Guarded(const std::string& what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + what + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + what + ": unknown exception");
    }
}

void Deliver(const HostMessage& m) {
    if (m.toClass) {
        auto it = ClassReceivers().find(std::pair{m.target, m.method});
        if (it == ClassReceivers().end()) {
            Log::Warning("Runtime message for class " + m.target + "." + m.method + " dropped: no such receiver");
            return;
        }
        Guarded(m.target + "." + m.method, [&] { it->second(m.payload); });
        return;
    }
    SceneObject* target = FindByName(m.target);
    if (!target) {
        Log::Warning("Runtime message for " + m.target + "." + m.method + " dropped: no such object");
        return;
    }
    target->SendMessage(m.method, Value(m.payload));
}

}  // namespace

MiniGameRuntime::State MiniGameRuntime::state;
// Must follow the definition of state: objects in one source file are initialised in order of
// definition.
const ClassStateReset kReset{"MiniGameRuntime", MiniGameRuntime::state};

MiniGameRuntime* MiniGameRuntime::Current() { return state.runtime.get(); }

// The queue is left alone, so results already posted are still delivered after the runtime is
// replaced or removed.
void MiniGameRuntime::Install(std::shared_ptr<MiniGameRuntime> runtime) { state.runtime = std::move(runtime); }

void MiniGameRuntime::PostResult(ResultHandler done, RuntimeResult result) {
    std::lock_guard lock(queueLock);
    state.queue.emplace_back(std::pair{std::move(done), std::move(result)});
}

void MiniGameRuntime::Send(HostMessage message) {
    std::lock_guard lock(queueLock);
    state.queue.emplace_back(std::move(message));
}

size_t MiniGameRuntime::PendingCount() {
    std::lock_guard lock(queueLock);
    return state.queue.size();
}

void MiniGameRuntime::DeliverPending() {
    std::deque<Pending> batch;
    {
        std::lock_guard lock(queueLock);
        // Swapping keeps the lock short and lets handlers post again without deadlocking on the
        // non-recursive mutex. If the first of three handlers posts a result, this batch still
        // runs three items and the new one waits for the next call.
        batch.swap(state.queue);
    }
    for (auto& item : batch) {
        if (auto* message = std::get_if<HostMessage>(&item)) {
            Deliver(*message);
            continue;
        }
        auto& call = std::get<std::pair<ResultHandler, RuntimeResult>>(item);
        // A caller that passed no handler has its result discarded silently.
        if (call.first) Guarded("a runtime call's result handler", [&] { call.first(call.second); });
    }
}

void MiniGameRuntime::RegisterClassReceiver(std::string className, std::string method,
                                            std::function<void(const std::string&)> receiver) {
    ClassReceivers()[std::pair{std::move(className), std::move(method)}] = std::move(receiver);
}

bool MiniGameRuntime::HasClassReceiver(std::string_view className, std::string_view method) {
    return ClassReceivers().contains(std::pair{std::string(className), std::string(method)});
}

void MiniGameRuntimeModule::EndFrame() {
    // Runs before delivery, so answers the runtime releases now arrive in this same frame end.
    if (MiniGameRuntime* runtime = MiniGameRuntime::Current()) runtime->FrameEnded();
    MiniGameRuntime::DeliverPending();
}

}  // namespace engine::minigame
