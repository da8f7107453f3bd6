#pragma once
// The render module: once per frame, after the late updates, it plans the frame from the
// render registry (cameras, lights, renderers, particles, lines, shadows) and the canvases,
// and has its backend draw it: OpenGL in the window when the window module has one, else the
// null backend, which draws nothing but counts the same draw calls. Added last, after the
// window. It can capture the frame it draws (pixels, and a PNG when asked).
//
// Draw order: for every enabled camera, lower depth first, its clear (sky, colour, depth or
// nothing), opaque meshes, blob shadows, then blended things far to near; with no enabled
// camera the sky fills the screen. The canvas UI goes on top of everything.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "engine/render/FramePlan.h"
#include "engine/render/PixelImage.h"
#include "engine/render/ScenePlanner.h"

namespace engine {

class RenderBackend;
class GlyphAtlas;

struct RenderOptions {
    bool nullBackend = false;  ///< draw nothing even in a window
    std::string fontFile;      ///< the UI's font; empty: GlyphAtlas::kDefaultFont
    ScenePlanner::GroundProbe groundProbe;  ///< where blob shadows fall (the physics world's ground)
};

/// Wall-clock seconds of the last frame's parts, and what it cost the driver.
struct RenderTimings {
    double ui = 0.0;     ///< laying out the canvases and their text into quads
    double scene = 0.0;  ///< culling and batching the world
    double draw = 0.0;   ///< the backend's drawing and showing the frame
    int drawCalls = 0;
    int meshInstances = 0;
    int uiQuads = 0;
};

class RenderModule final : public EngineModule {
public:
    explicit RenderModule(RenderOptions options = {});
    ~RenderModule() override;
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    /// The render module of the current engine, nullptr when it has none.
    static RenderModule* Current();

    std::string_view ModuleName() const override { return "Render"; }
    void Render() override;
    void Shutdown() override;

    /// "gl" or "null", chosen when the module is added (after the window).
    std::string_view BackendName() const;
    bool DrawsPixels() const;
    const FramePlan& LastPlan() const { return plan_; }
    const RenderTimings& LastTimings() const { return timings_; }

    /// Captures the next frame drawn; with a file, also writes it there as a PNG.
    void CaptureNextFrame(std::filesystem::path pngFile = {});
    bool CapturePending() const { return captureRequested_; }
    /// The pixels of the last capture; empty when none was taken (or the backend draws none).
    const std::optional<PixelImage>& LastCapture() const { return capture_; }
    /// What the last capture came to: empty on success, else why it failed.
    const std::string& LastCaptureError() const { return captureError_; }
    /// Frames captured (successfully) so far.
    int CapturesTaken() const { return capturesTaken_; }

    void SetGroundProbe(ScenePlanner::GroundProbe probe) { planner_.SetGroundProbe(std::move(probe)); }

private:
    void ChooseBackend();
    void TakeCapture();

    RenderOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<GlyphAtlas> atlas_;
    ScenePlanner planner_;
    FramePlan plan_;
    RenderTimings timings_;
    bool captureRequested_ = false;
    std::filesystem::path captureFile_;
    std::optional<PixelImage> capture_;
    std::string captureError_;
    int capturesTaken_ = 0;
};

}  // namespace engine
