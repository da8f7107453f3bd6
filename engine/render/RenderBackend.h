#pragma once
// What draws a frame plan: the OpenGL backend in a window, or the null backend that draws
// nothing (headless runs and tests). The render module calls Draw, then (when a capture is
// asked for) ReadPixels, then Present, once per frame.

#include <string_view>

#include "engine/render/FramePlan.h"
#include "engine/render/PixelImage.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;
    /// True when it draws pixels (and so can capture them).
    virtual bool DrawsPixels() const = 0;
    /// Draws `plan` into the back buffer; returns the draw calls issued.
    virtual int Draw(const FramePlan& plan) = 0;
    /// Reads back what the last Draw drew (rows top-down); false when there are no pixels.
    virtual bool ReadPixels(PixelImage& out) = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
};

}  // namespace engine
