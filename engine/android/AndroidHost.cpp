#include "engine/android/AndroidHost.h"

#include <deque>
#include <mutex>

#include "engine/android/SimulatedHost.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"

namespace engine::android {

namespace {

struct HostMessage {
    std::string object;
    std::string method;
    std::string payload;
};

struct HostState {
    std::shared_ptr<HostActivity> activity;
    std::mutex mutex;
    std::deque<HostMessage> queue;
};

HostState& State() {
    static HostState s;
    return s;
}

const ProcessStateReset kReset{"AndroidHost", [] {
                                   HostState& s = State();
                                   s.activity.reset();
                                   std::lock_guard lock(s.mutex);
                                   s.queue.clear();
                               }};

}  // namespace

HostActivity* AndroidHost::CurrentActivity() { return State().activity.get(); }

void AndroidHost::Install(std::shared_ptr<HostActivity> activity) {
    State().activity = std::move(activity);
    Application::SetIsAndroid(State().activity != nullptr);
}

void AndroidHost::SendToGame(std::string objectName, std::string method, std::string payload) {
    HostState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({std::move(objectName), std::move(method), std::move(payload)});
}

size_t AndroidHost::PendingCount() {
    HostState& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void AndroidHost::DeliverPending() {
    HostState& s = State();
    std::deque<HostMessage> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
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
    if (auto* sim = dynamic_cast<SimulatedHost*>(AndroidHost::CurrentActivity())) sim->FrameEnded();
    AndroidHost::DeliverPending();
}

}  // namespace engine::android
