#pragma once
// The game as it ships, in a real window (under Xvfb in CI; skipped without a display): the
// standard modules with a window, every content registration and the game's build list, as
// zem_game assembles them. Frames are 1/60 s. Input goes through SDL's own event queue, as a
// player's does; screenshots go to the suite's screenshot folder.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/PixelImage.h"
#include "tests/support/WindowTestSupport.h"

namespace screens_test {

class GameWindowFixture : public testing_support::WindowEngineFixture {
public:
    /// The screenshot pixels (top-left origin) a UI object's rectangle covers.
    static engine::Rect PixelRect(const engine::SceneObject& uiObject, int screenHeight);

protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameWindowFixture(int width = 1280, int height = 720);
    ~GameWindowFixture() override;

    void Frames(int count) { Step(count, kFrame); }
    /// Frames until `done` holds, at most `seconds` of them; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    /// Loads the scene at `index` now and runs its first frames.
    void Load(int index);

    /// Draws the next frame into a PNG of the screenshot folder and answers its pixels
    /// (empty, with a test failure, when nothing was captured).
    engine::PixelImage Capture(const std::string& fileName);

    /// A press and release of the left mouse button at the centre of `control`'s rectangle,
    /// pushed into SDL's event queue, then `frames` frames.
    void Click(const engine::SceneObject& control, int frames = 2);
    static void PushKey(Uint32 type, SDL_Scancode key) { testing_support::PushKey(type, key); }

    /// The object at `path` below the active scene's root object `root` (a failure when absent).
    static engine::SceneObject& Part(const std::string& root, const std::string& path);
};

}  // namespace screens_test
