/*
 * Keeps the screen size, the Android flag and the vibration hook in one process-wide state, so
 * they outlive any single engine and work before one exists. Quitting and the target frame rate go
 * to the current engine instead, with a fallback when there is none.
 */
#include "engine/core/Device.h"

#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {

namespace {

struct DeviceState {
    int width = 1280;
    int height = 720;
    bool android = false;
    std::function<void(int64_t)> vibrate;
    Event<int, int> sizeChanged;
};

// Built on the first call, so static initialisers in other files can use it in any order.
DeviceState& State() {
    static DeviceState s;
    return s;
}

// Repeats the defaults of the member initialisers above; a changed default must be changed in both
// places.
const ProcessStateReset kReset{"Device", [] {
                                   DeviceState& s = State();
                                   s.width = 1280;
                                   s.height = 720;
                                   s.android = false;
                                   s.vibrate = nullptr;
                                   s.sizeChanged.Clear();
                               }};

}  // namespace

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }

void Device::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    DeviceState& s = State();
    if (s.width == width && s.height == height) return;
    // Both sides are stored before the event is raised, so a handler that reads ScreenWidth or
    // ScreenHeight sees the new size.
    s.width = width;
    s.height = height;
    s.sizeChanged.Invoke(width, height);
}

Event<int, int>& Device::ScreenSizeChanged() { return State().sizeChanged; }

void Device::Vibrate(int64_t milliseconds) {
    if (State().vibrate) {
        State().vibrate(milliseconds);
        return;
    }
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
}

void Device::SetVibrateHook(std::function<void(int64_t)> hook) { State().vibrate = std::move(hook); }

bool Application::IsAndroid() { return State().android; }
void Application::SetIsAndroid(bool android) { State().android = android; }

void Application::Quit() {
    if (Engine* e = Engine::CurrentOrNull()) e->RequestQuit();
}

int Application::TargetFrameRate() {
    Engine* e = Engine::CurrentOrNull();
    // 60 is also the default in EngineSettings.
    return e ? e->Settings().targetFrameRate : 60;
}

}  // namespace engine
