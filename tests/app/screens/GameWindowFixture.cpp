/*
 * Sets up an engine with a window and the game's content for each test, then lets the test act on
 * the running scene and look at its pixels. Mouse events and capture requests only wait until a
 * frame runs, so Click and Capture step frames themselves. UI coordinates run upward while mouse
 * points and pictures run downward, so Click and PixelRect both flip y by the screen's height.
 */
#include "tests/app/screens/GameWindowFixture.h"

#include <cmath>

#include "content/GameContent.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

GameWindowFixture::GameWindowFixture(int width, int height)
    : WindowEngineFixture(testing_support::WindowOptions(width, height)) {
    engine::Resources::ClearRegistrations();
    content::RegisterGameContent();
    engine->SetBuildList(content::BuildList());
}

GameWindowFixture::~GameWindowFixture() {
    // Reset here because the base class's members would otherwise outlive this body, and the
    // process-wide state would be cleared under a live engine.
    modules.reset();
    engine.reset();
    engine::ProcessState::ResetAll();
    engine::Resources::ClearRegistrations();
}

bool GameWindowFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    // Adding a half rounds to the nearest frame: 5 s gives 300 even if the float quotient lands
    // just below it.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    // Asked once more so that the last frame's effect counts; `done` must therefore bear repeated
    // calls.
    return done();
}

void GameWindowFixture::Load(int index) {
    engine->LoadSceneNow(index);
    Frames(2);
}

engine::PixelImage GameWindowFixture::Capture(const std::string& fileName) {
    std::filesystem::create_directories(testing_support::ScreenshotDir());
    const std::filesystem::path file = testing_support::ScreenshotDir() / fileName;
    modules->render.CaptureNextFrame(file);
    // The count tells a new picture from an earlier one that LastCapture may still hold.
    const int before = modules->render.CapturesTaken();
    Frames(1);
    const auto& capture = modules->render.LastCapture();
    if (modules->render.CapturesTaken() == before || !capture) {
        ADD_FAILURE() << "no capture of " << fileName << ": " << modules->render.LastCaptureError();
        return {};
    }
    return *capture;
}

void GameWindowFixture::Click(const engine::SceneObject& control, int frames) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << control.Name();
    const auto corners = rect->ScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    // SDL's window points run down from the top-left corner; the UI's up from the lower left.
    const int x = static_cast<int>(std::lround(centre.x));
    // On a 720-high screen, a centre at y = 100 is clicked at 620.
    const int y = engine::Device::ScreenHeight() - static_cast<int>(std::lround(centre.y));
    for (Uint32 type : {static_cast<Uint32>(SDL_MOUSEMOTION), static_cast<Uint32>(SDL_MOUSEBUTTONDOWN),
                        static_cast<Uint32>(SDL_MOUSEBUTTONUP)})
        testing_support::PushMouse(type, x, y);
    Frames(frames);
}

engine::SceneObject& GameWindowFixture::Part(const std::string& root, const std::string& path) {
    engine::SceneObject* top = engine::FindByName(root);
    engine::SceneObject* part = top ? (path.empty() ? top : top->Find(path)) : nullptr;
    if (!part) ADD_FAILURE() << "no " << root << "/" << path;
    return *part;
}

engine::Rect GameWindowFixture::PixelRect(const engine::SceneObject& uiObject, int screenHeight) {
    const auto* rect = uiObject.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    const auto c = rect->ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The top edge y1 becomes the picture's y: corners from 600 to 700 on a 720-high screen give y
    // = 20, height 100.
    return {x0, static_cast<float>(screenHeight) - y1, x1 - x0, y1 - y0};
}

}  // namespace screens_test
