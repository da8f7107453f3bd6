#pragma once
// For tests that open a real window (run under Xvfb in CI): the engine assembled as the game
// assembles it, with a window; a test skips, saying why, when no window can be opened. Also
// where screenshots go and how a region of one is told apart from its background.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/PixelImage.h"
#include "tests/support/StandardEngineFixture.h"

namespace testing_support {

/// Options for a window of `width` × `height` (Escape does not quit, so tests can press it).
engine::StandardModuleOptions WindowOptions(int width = 1280, int height = 720);

class WindowEngineFixture : public StandardEngineFixture {
protected:
    explicit WindowEngineFixture(engine::StandardModuleOptions options = WindowOptions())
        : StandardEngineFixture(std::move(options)) {}
    /// Skips the test when the window fell back to headless.
    void SetUp() override;
};

/// Pushes a left-button mouse event (`SDL_MOUSEMOTION`, `SDL_MOUSEBUTTONDOWN` or
/// `SDL_MOUSEBUTTONUP`) at window point (x, y), top-left origin, into SDL's real event queue;
/// a test fails when the queue refuses it.
void PushMouse(Uint32 type, int x, int y);
/// Pushes a key event (`SDL_KEYDOWN` or `SDL_KEYUP`) into SDL's real event queue.
void PushKey(Uint32 type, SDL_Scancode key);

/// The folder screenshots of tests go to: $ZEM_SCREENSHOT_DIR, else <build>/screenshots.
std::filesystem::path ScreenshotDir();

/// Share of the pixels of `region` (image pixels, top-left origin) whose colour differs from
/// `background` by more than `tolerance` in some channel (0..1).
double InkShare(const engine::PixelImage& image, const engine::Rect& region, engine::Color background,
                float tolerance = 0.12f);
/// The most common colour of a region (channels rounded to 1/32).
engine::Color DominantColor(const engine::PixelImage& image, const engine::Rect& region);

}  // namespace testing_support
