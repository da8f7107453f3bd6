/*
 * Takes one frame from the registry to the screen: the planner fills the reused plan, the canvas
 * builder adds the UI, and the backend draws and shows the result. A backend is there from
 * construction on, through shutdown too: OpenGL when the window has a working context, else the
 * null one, so a frame runs the same way with either. Timings and the last capture stay readable
 * between frames.
 */
#include "engine/render/RenderModule.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/render/CanvasDrawBuilder.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderRegistry.h"
#include "engine/window/WindowModule.h"

namespace engine {

namespace {

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

RenderModule::RenderModule(RenderOptions options) : options_(std::move(options)) {
    if (options_.groundProbe) planner_.SetGroundProbe(options_.groundProbe);
    ChooseBackend();
}

// Defined here because the header only forward-declares the backend and the atlas, and destroying
// a `unique_ptr` needs the complete type.
RenderModule::~RenderModule() = default;

RenderModule* RenderModule::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<RenderModule>() : nullptr;
}

void RenderModule::ChooseBackend() {
    WindowModule* window = WindowModule::Current();
    GlContext* context = window && !options_.nullBackend ? window->Context() : nullptr;
    if (context) {
        auto gl = std::make_unique<GlRenderBackend>(*context);
        if (gl->Ok()) {
            // The atlas is made only with a working OpenGL backend; with the null one the canvas
            // builder is given a null atlas.
            backend_ = std::move(gl);
            atlas_ = std::make_unique<GlyphAtlas>(options_.fontFile.empty() ? GlyphAtlas::kDefaultFont
                                                                              : options_.fontFile);
            return;
        }
        Log::Warning("Drawing is off: the window's OpenGL context cannot run the renderer");
    }
    backend_ = std::make_unique<NullRenderBackend>();
}

std::string_view RenderModule::BackendName() const { return backend_->Name(); }
bool RenderModule::DrawsPixels() const { return backend_ && backend_->DrawsPixels(); }

void RenderModule::Render() {
    using Clock = std::chrono::steady_clock;
    // The planner appends camera passes, so the last frame's must go first.
    plan_.Clear();
    plan_.width = Device::ScreenWidth();
    plan_.height = Device::ScreenHeight();

    auto t0 = Clock::now();
    planner_.Plan(RenderRegistry::Current(), plan_);
    timings_.scene = Since(t0);

    t0 = Clock::now();
    CanvasDrawBuilder(atlas_.get()).Build(plan_.ui);
    timings_.ui = Since(t0);

    t0 = Clock::now();
    timings_.drawCalls = backend_->Draw(plan_);
    // Must sit between drawing and presenting, as the back buffer's contents are undefined after a
    // swap. The read-back and any PNG writing therefore count towards the draw time.
    if (captureRequested_) TakeCapture();
    backend_->Present();
    timings_.draw = Since(t0);
    timings_.meshInstances = plan_.MeshInstances();
    timings_.uiQuads = plan_.ui.quads;
}

// A second call before the next frame replaces the file; still only one capture is taken.
void RenderModule::CaptureNextFrame(std::filesystem::path pngFile) {
    captureRequested_ = true;
    captureFile_ = std::move(pngFile);
}

void RenderModule::TakeCapture() {
    // Cleared first, so a capture that fails is not tried again on the next frame.
    captureRequested_ = false;
    captureError_.clear();
    PixelImage image;
    if (!backend_->ReadPixels(image)) {
        capture_.reset();
        captureError_ = "the " + std::string(backend_->Name()) + " renderer has no pixels to capture";
        Log::Error("No screenshot: " + captureError_);
        return;
    }
    if (!captureFile_.empty()) {
        // When writing fails the pixels are still kept as the last capture, but the error stays
        // set and the count does not rise.
        if (!image.WritePng(captureFile_, &captureError_)) {
            Log::Error(captureError_);
        } else {
            Log::Info("Screenshot of frame " + std::to_string(Engine::Current().FrameCount()) + " written to " +
                      captureFile_.string());
        }
    }
    capture_ = std::move(image);
    if (captureError_.empty()) ++capturesTaken_;
}

void RenderModule::Shutdown() {
    // GPU objects go while the window's context still exists (the window closes after).
    backend_ = std::make_unique<NullRenderBackend>();
    atlas_.reset();
}

}  // namespace engine
