#pragma once
// The window: an SDL window with an OpenGL context, its events and its size. Added first, so
// each frame starts by pumping the window's events: keys, mouse and touches go to the input
// feed (applied by the input module right after), a resize changes the screen size (the UI
// lays itself out again), and the window's close button and, unless turned off, the Escape
// key ask the application to quit, which runs the game's quit path (settings are saved).
//
// Headless (asked for, or no display, or the window could not be opened) it opens nothing:
// the screen size is the one asked for, no events come, and the renderer draws nothing.
// A display counts as present when SDL_VIDEODRIVER names a driver, or DISPLAY or
// WAYLAND_DISPLAY is set; SDL's own fallback to its offscreen driver (which renders without
// any display) is taken for no display unless SDL_VIDEODRIVER asked for it. The window closes
// when the module is destroyed: after the modules added later (the renderer), which still
// free their GPU objects in its context.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "engine/window/GlContext.h"

namespace engine {

struct WindowOptions {
    int width = 1280;  ///< pixels; also the screen size when headless
    int height = 720;
    std::string title = "ZEM";
    bool headless = false;    ///< open no window at all
    bool vsync = true;        ///< wait for the display's refresh where it offers it
    bool resizable = true;
    bool escapeQuits = true;  ///< Escape asks the application to quit
};

class WindowModule final : public EngineModule {
public:
    explicit WindowModule(WindowOptions options = {});
    ~WindowModule() override;
    WindowModule(const WindowModule&) = delete;
    WindowModule& operator=(const WindowModule&) = delete;

    /// The window module of the current engine, nullptr when it has none.
    static WindowModule* Current();

    std::string_view ModuleName() const override { return "Window"; }
    void BeginFrame() override;

    /// True when no window is open.
    bool IsHeadless() const;
    /// Why there is no window ("asked for", "no display: ...", "...could not be opened: ...").
    const std::string& HeadlessReason() const;
    /// The window's GL context; nullptr when headless.
    GlContext* Context();
    /// Drawable size in pixels (the screen size).
    int Width() const;
    int Height() const;
    /// Asks for a new window size; the screen size follows once the window has it.
    void Resize(int width, int height);
    /// The SDL video driver in use, empty when headless.
    std::string VideoDriver() const;
    /// What the GL context is ("OpenGL ES 3.2 Mesa ..."), empty when headless.
    std::string ContextDescription() const;

    /// Whether a display is there to open a window on; `why` says why not.
    static bool DisplayAvailable(std::string* why);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
