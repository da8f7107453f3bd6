#pragma once
// The backend of headless runs and tests.

#include "engine/render/RenderBackend.h"

namespace engine {

/// Draws nothing: it counts the draw calls a plan asks for, so headless runs report the same
/// numbers a window would.
class NullRenderBackend final : public RenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    bool DrawsPixels() const override { return false; }
    int Draw(const FramePlan& plan) override { return plan.DrawCalls(); }
    bool ReadPixels(PixelImage&) override { return false; }
    void Present() override {}
};

}  // namespace engine
