/*
 * Opens an SDL window with an OpenGL context, or settles for running without one, and keeps the
 * engine's screen size in step. The constructor runs Open unless headless was asked for; Open
 * starts SDL video, tries two kinds of context, and on failure leaves the window null with a
 * reason noted. From then on a null window means headless to the event pump and to Resize.
 * BeginFrame drains SDL's queue, passing size changes to FollowSize and keys, mouse and touches to
 * the input backend. Close undoes whatever Open achieved, after a failure as well as at
 * destruction.
 */
#include "engine/window/WindowModule.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlInputBackend.h"

namespace engine {

namespace {

// An empty value counts as unset, so DISPLAY="" is the same as no DISPLAY.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

/// One way to ask for a context: OpenGL ES 3.0 first, desktop 3.3 core where ES is missing.
struct ContextKind {
    bool es;
    int major, minor;
};

// Borrows the window from Impl, which must drop this object before destroying the window. The
// drawable size is asked of SDL on each call, so it needs no update after a resize.
class SdlGlContext final : public GlContext {
public:
    SdlGlContext(SDL_Window* window, bool es) : window_(window), es_(es) {}
    void* ProcAddress(const char* name) const override { return SDL_GL_GetProcAddress(name); }
    bool IsEs() const override { return es_; }
    int DrawableWidth() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return w;
    }
    int DrawableHeight() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return h;
    }
    void Present() override { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_;
    bool es_;
};

}  // namespace

// The window, the GL context and its wrapper go together: a successful TryContext sets all three,
// and Close clears all three.
struct WindowModule::Impl {
    WindowOptions options;
    std::string headlessReason;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<SdlGlContext> context;
    std::string description;
    SdlInputBackend input;

    void Open();
    bool TryContext(const ContextKind& kind);
    void FollowSize();
    void Close();
};

// Looks only at the environment and starts nothing in SDL, so true means that opening is worth a
// try, not that it will work. The reason is written only when the answer is false, and `why` may
// be null.
bool WindowModule::DisplayAvailable(std::string* why) {
    if (EnvSet("SDL_VIDEODRIVER")) return true;  // the user chose a driver (offscreen included)
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return true;
    if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

void WindowModule::Impl::Open() {
    std::string why;
    if (!DisplayAvailable(&why)) {
        headlessReason = "no display: " + why;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        headlessReason = std::string("no display: ") + SDL_GetError();
        return;
    }
    // Set only after SDL accepted the start, so that Close gives back exactly the one start made
    // here; SDL counts starts and quits per subsystem.
    videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // With SDL_VIDEODRIVER=offscreen this test is skipped and a window opens on that driver; the
    // same driver picked by SDL on its own ends headless.
    if (!EnvSet("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy")) {
        // SDL found no display it could use and fell back to drawing nowhere.
        headlessReason = "no display: SDL fell back to its " + name + " driver";
        Close();
        return;
    }
    const char* prefer = std::getenv("ZEM_GL");
    // Only the exact value "core" puts desktop GL first; without it ES is tried first. The other
    // kind remains the second choice either way.
    const bool coreFirst = prefer && std::strcmp(prefer, "core") == 0;
    const ContextKind es{true, 3, 0}, core{false, 3, 3};
    if (!TryContext(coreFirst ? core : es) && !TryContext(coreFirst ? es : core)) {
        // The error text is taken before Close, whose own SDL calls could replace it.
        headlessReason = std::string("the window could not be opened: ") + SDL_GetError();
        Close();
        return;
    }
    // Acts on the current GL context, which creating the context in TryContext made current. A
    // refusal costs only the pacing, so the window stays open.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("The display offers no vsync; frames are paced by the clock");
    // Must come before the log line below, which reads the size this call hands to Device.
    FollowSize();
    Log::Info("Window " + std::to_string(Device::ScreenWidth()) + "x" + std::to_string(Device::ScreenHeight()) +
              " on " + name + ", " + description);
}

// Makes a window and a context of one kind, or leaves both null so that the next kind can start
// afresh. Each kind needs its own window because SDL picks the pixel format while creating the
// window, from the attributes set before that.
bool WindowModule::Impl::TryContext(const ContextKind& kind) {
    // Drops what an earlier attempt asked for, so that only the attributes below apply.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) return false;
    gl = SDL_GL_CreateContext(window);
    if (!gl) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    context = std::make_unique<SdlGlContext>(window, kind.es);
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time and needs the context to be current. If it is not
    // found the description stays empty; a null string from it shows as "?".
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        const unsigned char* version = get(0x1F02 /* GL_VERSION */);
        const unsigned char* renderer = get(0x1F01 /* GL_RENDERER */);
        description = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " (" +
                      (renderer ? reinterpret_cast<const char*>(renderer) : "?") + ")";
    }
    return true;
}

// Input gets both sizes because they can differ on a high-DPI display: a 1280x720 window may have
// a 2560x1440 drawable, and Device then gets 2560x1440.
void WindowModule::Impl::FollowSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const int dw = context->DrawableWidth(), dh = context->DrawableHeight();
    input.SetSizes(ww, wh, dw, dh);
    // An empty drawable is not passed on, so Device keeps its last usable size.
    if (dw > 0 && dh > 0) Device::SetScreenSize(dw, dh);
}

// Releases in the reverse order of creation: the GL context has to go before its window, and the
// window before the video subsystem. Each handle is cleared once released, so the destructor's
// call after a failed Open does not release it again.
void WindowModule::Impl::Close() {
    context.reset();
    if (gl) SDL_GL_DeleteContext(gl);
    gl = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    // With nothing else of SDL in use (the sound may still be), a full quit frees its last bits.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

WindowModule::WindowModule(WindowOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // Checked before anything opens, as both the window and the headless screen use this size. One
    // bad side replaces both: 0x600 becomes 1280x720, not 1280x600.
    if (impl_->options.width <= 0 || impl_->options.height <= 0) {
        Log::Error("A window needs a positive size; using 1280x720");
        impl_->options.width = 1280;
        impl_->options.height = 720;
    }
    if (impl_->options.headless)
        impl_->headlessReason = "asked for";
    else
        impl_->Open();
    // Covers both ways of being headless; with a window, FollowSize has already set the screen
    // size.
    if (!impl_->window) {
        if (!impl_->options.headless) Log::Info("Running headless (" + impl_->headlessReason + ")");
        Device::SetScreenSize(impl_->options.width, impl_->options.height);
    }
}

WindowModule::~WindowModule() { impl_->Close(); }

WindowModule* WindowModule::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<WindowModule>() : nullptr;
}

void WindowModule::BeginFrame() {
    if (!impl_->window) return;
    SDL_Event e;
    // Empties the whole queue, so the input module that runs next sees everything that arrived
    // since the last frame.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // SDL can send both events for a single resize. FollowSize reads the current sizes
                // afresh, so handling both gives the same result.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    impl_->FollowSize();
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding Escape asks to quit once. The key still goes
                // on to the input backend below.
                if (impl_->options.escapeQuits && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                    Application::Quit();
                impl_->input.Handle(e);
                break;
            default:
                impl_->input.Handle(e);
                break;
        }
    }
}

bool WindowModule::IsHeadless() const { return impl_->window == nullptr; }
const std::string& WindowModule::HeadlessReason() const { return impl_->headlessReason; }
GlContext* WindowModule::Context() { return impl_->context.get(); }
// With a context this is the real drawable, which may differ from the size asked for once the user
// has dragged the window or on a high-DPI display.
int WindowModule::Width() const { return impl_->context ? impl_->context->DrawableWidth() : impl_->options.width; }
int WindowModule::Height() const { return impl_->context ? impl_->context->DrawableHeight() : impl_->options.height; }

// A size that is not positive is logged and changes nothing. Without a window the new size takes
// effect at once, as there is no event to wait for.
void WindowModule::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("A window needs a positive size, got " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    impl_->options.width = width;
    impl_->options.height = height;
    if (!impl_->window) {
        Device::SetScreenSize(width, height);
        return;
    }
    SDL_SetWindowSize(impl_->window, width, height);
    // Picks up the size the window has right now. If the window system applies the change later,
    // the size event handled in BeginFrame brings the final one.
    impl_->FollowSize();
}

std::string WindowModule::VideoDriver() const {
    const char* d = impl_->window ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

std::string WindowModule::ContextDescription() const { return impl_->window ? impl_->description : std::string(); }

}  // namespace engine
