/*
 * Prepares a test process for real windows, feeds it input and measures what was drawn. The GL
 * libraries are loaded while static objects are set up, before a test can open a window. The
 * fixture passes its options to its base, and SetUp skips the test if the window ended up
 * headless. Pushed events wait in SDL's queue until it is polled, so a test must run a frame
 * before it looks for their effect. The two image functions scan the same kind of pixel rectangle.
 */
#include "tests/support/WindowTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

// The system's GL and X libraries keep some memory until the process ends; that is not ours.
// SDL unloads them when the window closes, after which the leak checker cannot tell whose the
// memory was, so they are loaded here first and never unloaded, and the reports name them.
namespace {
const bool kGlLibrariesPinned = [] {
    // A library that is not installed makes dlopen return null, which is ignored, so the list can
    // name several drivers.
    for (const char* lib : {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
                            "libGLESv2.so.2", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();
}  // namespace

// LeakSanitizer finds this hook by its exact name, so it needs C linkage. One matching frame in an
// allocation's stack is enough to suppress the report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libGLX\nleak:libEGL_mesa\nleak:libEGL\nleak:swrast_dri\nleak:libgallium\n"
           "leak:libLLVM\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:libSDL2\nleak:libglapi\nleak:libfontconfig\n";
}

namespace testing_support {

engine::StandardModuleOptions WindowOptions(int width, int height) {
    engine::StandardModuleOptions o;
    o.window.width = width;
    o.window.height = height;
    o.window.escapeQuits = false;
    o.window.vsync = false;
    o.window.title = "ZEM test";
    return o;
}

void WindowEngineFixture::SetUp() {
    if (modules->window.IsHeadless())
        GTEST_SKIP() << "no window (" << modules->window.HeadlessReason()
                     << "); run under xvfb-run -a -s '-screen 0 1280x720x24'";
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x, e.button.y = y;
    }
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error. A failed ASSERT leaves this helper, not the calling test.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Only the scancode is filled in; the key symbol stays 0, so code under test must read
    // scancodes.
    e.key.keysym.scancode = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::filesystem::path ScreenshotDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ZEM_SCREENSHOT_DIR"); dir && *dir) return dir;
    return ZEM_DEFAULT_SCREENSHOT_DIR;
}

double InkShare(const engine::PixelImage& image, const engine::Rect& region, engine::Color bg, float tolerance) {
    int total = 0, ink = 0;
    // The casts drop fractions and the upper edge is excluded: 10.7 to 20.2 covers pixels 10 to
    // 19.
    for (int y = static_cast<int>(region.yMin()); y < static_cast<int>(region.yMax()); ++y)
        for (int x = static_cast<int>(region.xMin()); x < static_cast<int>(region.xMax()); ++x) {
            const engine::Color c = image.At(x, y);
            ++total;
            if (std::fabs(c.r - bg.r) > tolerance || std::fabs(c.g - bg.g) > tolerance ||
                std::fabs(c.b - bg.b) > tolerance)
                ++ink;
        }
    // An empty region gives 0 instead of dividing by zero.
    return total ? static_cast<double>(ink) / total : 0.0;
}

engine::Color DominantColor(const engine::PixelImage& image, const engine::Rect& region) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = static_cast<int>(region.yMin()); y < static_cast<int>(region.yMax()); ++y)
        for (int x = static_cast<int>(region.xMin()); x < static_cast<int>(region.xMax()); ++x) {
            const engine::Color c = image.At(x, y);
            // Rounding puts close shades in one bucket: 0.50 and 0.51 both become 16, which is
            // returned as 0.5.
            ++counts[{static_cast<int>(std::lround(c.r * 32)), static_cast<int>(std::lround(c.g * 32)),
                      static_cast<int>(std::lround(c.b * 32))}];
        }
    if (counts.empty()) return engine::Color::Black;
    // On a tie the first key in map order wins, the one with the lowest red, then green, then
    // blue.
    auto best = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    auto [r, g, b] = best->first;
    return {static_cast<float>(r) / 32.0f, static_cast<float>(g) / 32.0f, static_cast<float>(b) / 32.0f, 1.0f};
}

}  // namespace testing_support
