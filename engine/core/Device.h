#pragma once
// The device the game runs on: screen size (set by the window, or by tests), vibration,
// quitting, and which kind of host it is. Hooks let the window, the Android host or a test
// see what the game asked for.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct Device {
    static int ScreenWidth();
    static int ScreenHeight();
    /// Sets the screen size in pixels and raises screenSizeChanged when it differs.
    static void SetScreenSize(int width, int height);
    static Event<int, int>& ScreenSizeChanged();

    /// Vibrates for `milliseconds`; goes to the installed hook (the default logs it).
    static void Vibrate(int64_t milliseconds);
    static void SetVibrateHook(std::function<void(int64_t)> hook);
};

struct Application {
    /// True inside an Android host with a current activity.
    static bool IsAndroid();
    static void SetIsAndroid(bool android);
    /// True only in an authoring tool outside play; the game build never is.
    static bool IsAuthoringTool() { return false; }
    /// Asks the application to quit after this frame.
    static void Quit();
    /// Frames per second the application loop aims for.
    static int TargetFrameRate();
};

}  // namespace engine
