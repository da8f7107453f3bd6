/*
 * Holds the current host activity and a locked queue of strings bound for scene objects.
 * SendToGame only appends; the module's end-of-frame hook later empties the queue and calls the
 * named methods, so handlers run on the delivering thread, not the sender's.
 */
#include "engine/android/AndroidHost.h"

#include "engine/android/SimulatedHost.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"

namespace engine::android {

AndroidHost::State AndroidHost::state;
const ClassStateReset kReset{"AndroidHost", AndroidHost::state};

HostActivity* AndroidHost::CurrentActivity() { return state.activity.get(); }

void AndroidHost::Install(std::shared_ptr<HostActivity> activity) {
    state.activity = std::move(activity);
    Application::SetIsAndroid(state.activity != nullptr);
}

void AndroidHost::SendToGame(std::string objectName, std::string method, std::string payload) {
    std::lock_guard lock(queueLock);
    state.queue.push_back({std::move(objectName), std::move(method), std::move(payload)});
}

size_t AndroidHost::PendingCount() {
    std::lock_guard lock(queueLock);
    return state.queue.size();
}

void AndroidHost::DeliverPending() {
    std::deque<Message> batch;
    {
        std::lock_guard lock(queueLock);
        // Taking the whole queue lets handlers run without the lock; one that calls SendToGame
        // would otherwise deadlock on the non-recursive mutex. What it queues waits for the next
        // delivery.
        batch.swap(state.queue);
    }
    for (auto& m : batch) {
        SceneObject* target = FindByName(m.object);
        if (!target) {
            Log::Warning("Host message for " + m.object + "." + m.method + " dropped: no such object");
            continue;
        }
        target->SendMessage(m.method, Value(m.payload));
    }
}

void AndroidHostModule::EndFrame() {
    // Comes before delivery so that replies falling due now still go out at this frame's end.
    if (auto* sim = dynamic_cast<SimulatedHost*>(AndroidHost::CurrentActivity())) sim->FrameEnded();
    AndroidHost::DeliverPending();
}

}  // namespace engine::android
