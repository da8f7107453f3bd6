#pragma once
// The OpenGL context of a window, as the renderer needs it: where the functions are, which API
// it speaks (OpenGL ES 3, or desktop OpenGL 3.3 core where ES is missing), the size of what it
// draws into, and showing a drawn frame. The window module owns it.

#include <string>

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    /// The address of a GL function, nullptr when the driver lacks it.
    virtual void* ProcAddress(const char* name) const = 0;
    /// True for OpenGL ES, false for desktop OpenGL core.
    virtual bool IsEs() const = 0;
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    /// Shows the frame drawn into the back buffer (waits for the display's refresh with vsync).
    virtual void Present() = 0;
};

}  // namespace engine
