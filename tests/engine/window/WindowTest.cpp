// The window build: the real SDL window and OpenGL renderer (run under Xvfb in CI; every test
// here skips without a display). What is drawn is checked in the pixels read back, not
// against golden images: the sky above, a lit box where it stands, UI on top; and input pushed
// through SDL's own event queue reaches the UI and the keys.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/AssetStore.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandardInputModule.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace engine;
using testing_support::DominantColor;
using testing_support::InkShare;
using testing_support::PushKey;
using testing_support::PushMouse;

// Sets up scenes and input for a real window, steps the engine and looks at the result. Drawing
// tests build objects with the helpers below, then call Capture and read single pixels or count
// matching ones; picture coordinates start at the top left, while canvas anchors start at the
// lower left. Input tests push SDL events, which take effect only in a following step. Colour
// limits are loose because light, fog and blending alter the colours that were set.
class WindowTest : public testing_support::WindowEngineFixture {
protected:
    // The request must come before the step, since it is the next frame that gets captured, so
    // each call also moves the game on by one frame. The name becomes the PNG's file name. An
    // error is recorded as a failure but does not end the test: the caller gets an empty image if
    // there is no picture, so check its size before relying on pixels.
    PixelImage Capture(const std::string& name) {
        modules->render.CaptureNextFrame(testing_support::ScreenshotDir() / (name + ".png"));
        Step();
        EXPECT_TRUE(modules->render.LastCaptureError().empty()) << modules->render.LastCaptureError();
        return modules->render.LastCapture().value_or(PixelImage{});
    }

    // The mesh is created in the engine's asset store, so it is not tied to the returned object
    // and the references stay usable after this call. A null material is allowed; the colours
    // given to the mesh builder then show in the picture.
    SceneObject& MeshObject(const std::string& name, MeshData data, Vector3 position, Material* material = nullptr) {
        Mesh& mesh = engine->Assets().Create<Mesh>(name, std::move(data));
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<MeshFilter>().SetSharedMesh(&mesh);
        o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        return o;
    }

    Camera& LookingAt(Vector3 from, Vector3 target) {
        SceneObject& o = SceneObject::Create("Camera");
        o.GetTransform().SetPosition(from);
        // LookAt aims from the current position, so the position has to be set first.
        o.GetTransform().LookAt(target);
        return o.AddComponent<Camera>();
    }

    /// A root canvas scaled from 1280×720, matching width and height half and half.
    SceneObject& ScreenCanvas() {
        SceneObject& o = SceneObject::Create("Canvas");
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>();
        auto& scaler = o.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1280, 720});
        scaler.SetMatchWidthOrHeight(0.5f);
        return o;
    }

    // The size is a sizeDelta: with both anchors at one point it is the panel's size, while across
    // stretched anchors it is added to their span. The position and pivot are left at their
    // defaults, so a panel meant to sit against a screen edge needs its pivot moved by the caller.
    Image& Panel(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                 Color color) {
        SceneObject& o = SceneObject::Create(name, parent);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchors(anchorMin, anchorMax);
        r.SetSizeDelta(size);
        auto& image = o.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

};

TEST_F(WindowTest, DrawsSkyLitMeshesShadowsAndUiOnTop) {
    EXPECT_EQ(modules->render.BackendName(), "gl");
    RenderSettings::Current().skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 20, 0});
    sun.AddComponent<Light>();
    LookingAt({0, 3, -8}, {0, 0.5f, 0});
    MeshObject("Ground", procedural::Plane({40, 40}, {1, 1}, Color{0.4f, 0.6f, 0.3f, 1}), {0, 0, 0});
    SceneObject& box = MeshObject("Box", procedural::Box({2, 2, 2}, Color{0.9f, 0.1f, 0.1f, 1}), {0, 1.2f, 0});
    box.AddComponent<BlobShadow>().SetSize({3.5f, 3.5f});
    // The pivot goes to the panel's own lower-left corner; with a central pivot only a quarter of
    // the panel would be on screen.
    Panel(ScreenCanvas(), "Corner", {0, 0}, {0, 0}, {200, 200}, Color{1, 1, 0, 1}).GetRectTransform()->SetPivot({0, 0});
    Step();

    const PixelImage shot = Capture("window_scene");
    // Stops here if the capture failed or has another width, because the sample points below
    // assume the default window.
    ASSERT_EQ(shot.width, Device::ScreenWidth());
    const Color sky = shot.At(640, 5), boxColor = shot.At(640, 330), corner = shot.At(20, 700);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "sky at the top";
    EXPECT_GT(boxColor.r, 0.3f) << "the red box in the middle";
    EXPECT_LT(boxColor.g, 0.2f);
    EXPECT_GT(corner.r, 0.9f) << "the yellow panel in the lower-left corner, over the ground";
    EXPECT_GT(corner.g, 0.9f);
    EXPECT_LT(corner.b, 0.1f);
    // The shadow darkens the ground in front of the box.
    const Color ground = shot.At(100, 600), shaded = shot.At(640, 470);
    EXPECT_LT(shaded.g, ground.g - 0.05f) << "blob shadow under the box";
    // The limit fits one call each for the ground, the box, its shadow and the panel.
    EXPECT_GT(modules->render.LastTimings().drawCalls, 3);
}

TEST_F(WindowTest, DrawsTexturedRoadsCarsParticlesLinesTheCutHighlightAndFog) {
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogColor = {0.8f, 0.8f, 0.85f, 1};
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 60;
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({55, -30, 0});
    sun.AddComponent<Light>();
    LookingAt({0, 4, -9}, {0, 0.5f, 6});

    Texture& road = engine->Assets().Adopt(procedural::RoadTexture(256));
    Material& asphalt = engine->Assets().Create<Material>("Road");
    asphalt.SetMainTexture(&road);
    MeshObject("Road", procedural::Plane({8, 120}, {1, 15}), {0, 0, 50}, &asphalt);
    // Lowered by 0.01 so that the grass does not share a plane with the road, where the two would
    // fight over the same depth.
    MeshObject("Grass", procedural::Plane({200, 200}, {20, 20}, Color{0.35f, 0.55f, 0.25f, 1}), {0, -0.01f, 50});

    // A low-poly car: body, cabin and four wheels, one mesh of vertex colours for the body.
    procedural::MeshBuilder body;
    body.Box({1.8f, 0.6f, 4.0f}, Color{0.85f, 0.2f, 0.15f, 1}, {0, 0.55f, 0});
    body.Box({1.5f, 0.55f, 2.0f}, Color{0.9f, 0.9f, 0.95f, 1}, {0, 1.12f, -0.3f});
    SceneObject& car = MeshObject("Car", body.Build(), {-1.6f, 0, 3});
    car.AddComponent<BlobShadow>().SetSize({2.2f, 4.4f});
    Mesh& wheel = engine->Assets().Create<Mesh>("Wheel", procedural::Wheel(0.38f, 0.3f));
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = SceneObject::Create("Wheel", car);
        // Odd i goes right and even i left; the first two are in front. For example, i = 2 gives
        // (-0.85, 0.38, -1.3). The height equals the wheel's radius, so the wheels stand on the
        // ground while the car is at y = 0.
        w.GetTransform().SetLocalPosition({i % 2 ? 0.85f : -0.85f, 0.38f, i < 2 ? 1.3f : -1.3f});
        w.AddComponent<MeshFilter>().SetSharedMesh(&wheel);
        w.AddComponent<MeshRenderer>();
    }

    // A crate being cut: the band where the plane x = 2.5 crosses it.
    Material& cut = engine->Assets().Create<Material>("HighlightSlice");
    cut.SetColor(Material::kColor, {0.55f, 0.4f, 0.25f, 1});
    cut.SetVector("CutPlaneNormal", {1, 0, 0, 0});
    // The origin is in world space: the crate spans x 1.7 to 3.3, so 2.5 cuts it through the
    // middle. Taken in the crate's own space, 2.5 would lie outside its -0.8 to 0.8 and no band
    // would show.
    cut.SetVector("CutPlaneOrigin", {2.5f, 0, 0, 0});
    cut.SetColor("HighlightColor", {0, 1, 1, 1});
    cut.SetFloat("HighlightWidth", 0.08f);
    MeshObject("Crate", procedural::Box({1.6f, 1.6f, 1.6f}), {2.5f, 0.8f, 3}, &cut);

    auto& sparks = SceneObject::Create("Sparks").AddComponent<ParticleSystem>();
    sparks.Owner().GetTransform().SetPosition({0, 2.5f, 8});
    sparks.settings.additive = true;
    sparks.settings.startColor = {1, 0.7f, 0.2f, 1};
    sparks.settings.startSize = 0.8f;
    sparks.settings.rate = 60;
    auto& line = SceneObject::Create("Trail").AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0.05f, 1}, {-3, 0.05f, 6}, {3, 0.05f, 9}});
    line.SetWidth(0.3f, 0.3f);
    line.SetColors({0, 0, 1, 1}, {0, 0, 1, 1});
    // Many frames and not one, so that the emitter has time to put enough sparks in the picture.
    Step(30);

    const PixelImage shot = Capture("window_features");
    // Looks at every second pixel in both directions, a quarter of the picture, so a count of 20
    // stands for about 80 pixels.
    auto count = [&](auto&& match) {
        int n = 0;
        for (int y = 0; y < shot.height; y += 2)
            for (int x = 0; x < shot.width; x += 2) n += match(shot.At(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count([](Color c) { return c.g > 0.8f && c.b > 0.8f && c.r < 0.4f; }), 20) << "the cut band";
    EXPECT_GT(count([](Color c) { return c.b > 0.6f && c.r < 0.25f && c.g < 0.3f; }), 20) << "the blue trail";
    EXPECT_GT(count([](Color c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.3f; }), 200) << "the red car";
    EXPECT_GT(count([](Color c) { return c.r > 0.9f && c.g > 0.6f && c.b < 0.6f; }), 20) << "sparks";
    // Red above 0.85 keeps out the plain fog colour, whose red is 0.8, and the upper limit on blue
    // keeps out pure white.
    EXPECT_GT(count([](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f && c.b < 0.98f; }), 10)
        << "white road lines";
    // Fog: far ground is nearer the fog colour than near ground.
    const Color nearGround = shot.At(100, 700), farGround = shot.At(100, 330);
    // Red is compared because the grass has 0.35 of it and the fog 0.8, so distance has to raise
    // it.
    EXPECT_GT(farGround.r, nearGround.r + 0.15f);
}

TEST_F(WindowTest, MouseClicksThroughTheSdlQueueReachAButtonAndKeysReachInput) {
    SceneObject::Create("EventSystem").AddComponent<EventDispatcher>().Owner().AddComponent<StandardInputModule>();
    SceneObject& canvas = ScreenCanvas();
    Image& image = Panel(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, Color{0.2f, 0.6f, 0.9f, 1});
    int clicks = 0;
    image.Owner().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Step();

    // Window coordinates: top-left origin. A press and release on the button, then one beside it.
    PushMouse(SDL_MOUSEMOTION, 640, 360);
    // The button covers 490 to 790 by 300 to 420 in window pixels, so the release at (645, 362) is
    // still on it, while (100, 100) is well outside.
    PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    PushMouse(SDL_MOUSEBUTTONUP, 645, 362);
    Step(2);
    EXPECT_EQ(clicks, 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 100);
    Step(2);
    EXPECT_EQ(clicks, 1);

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    // The key state is there after one step, but the axis and the tilt are checked only after 20
    // more, which gives them time to build up.
    Step(20);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_GT(Input::Acceleration().x, 0.3f) << "holding right tilts the emulated device";
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    PushKey(SDL_KEYUP, SDL_SCANCODE_D);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(WindowTest, ResizingLaysTheCanvasOutAgain) {
    SceneObject& canvas = ScreenCanvas();
    // Stretched across the upper edge, with the pivot at the top so that all 80 units hang down
    // into the screen.
    Panel(canvas, "TopBar", {0, 1}, {1, 1}, {0, 80}, Color{0, 1, 0, 1}).GetRectTransform()->SetPivot({0.5f, 1});
    Step();
    const PixelImage wide = Capture("window_1280x720");
    EXPECT_GT(wide.At(wide.width - 3, 2).g, 0.9f);

    modules->window.Resize(720, 1280);
    Step(3);
    // A window manager may refuse or alter the requested size. That says nothing about the layout,
    // so the test is skipped and not failed.
    if (Device::ScreenWidth() != 720 || Device::ScreenHeight() != 1280)
        GTEST_SKIP() << "the display kept the window at " << Device::ScreenWidth() << "x" << Device::ScreenHeight();
    const PixelImage tall = Capture("window_720x1280");
    ASSERT_EQ(tall.width, 720);
    ASSERT_EQ(tall.height, 1280);
    // Scale (720/1280 · 1280/720)^½ = 1: the bar keeps 80 pixels and spans the new width.
    EXPECT_GT(tall.At(717, 2).g, 0.9f);
    EXPECT_GT(tall.At(2, 78).g, 0.9f);
    EXPECT_LT(tall.At(360, 90).g, 0.9f);
}

class QuitWindowTest : public testing_support::WindowEngineFixture {
protected:
    // Static because it runs as an argument to the base constructor, before any part of this
    // object exists.
    static engine::StandardModuleOptions Options() {
        auto o = testing_support::WindowOptions();
        o.window.escapeQuits = true;
        return o;
    }
    QuitWindowTest() : WindowEngineFixture(Options()) {}
};

TEST_F(QuitWindowTest, EscapeAndTheCloseButtonGoThroughTheQuitPath) {
    int quits = 0;
    engine->quitting.Add([&] { ++quits; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Only the scancode is filled in, the rest of the event being zero, so Escape has to be
    // recognised by its scancode.
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    Step();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the game sees the key too";

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    // Quitting was already requested by Escape, so this second request must not call the listener
    // again.
    Step();
    EXPECT_EQ(quits, 1) << "quitting is raised once";
}

/// Takes the display away for one test and gives it back after.
class WithoutDisplay {
public:
    WithoutDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* v = std::getenv(name);
            // The value is copied into a string because getenv's pointer need not outlive the
            // unsetenv below. The optional keeps a variable that was unset apart from one that was
            // set but empty.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    // Runs however the test ends, an early return from a failed assertion included. Names that
    // were unset before are left alone, since setting them to an empty string would not be the
    // same.
    ~WithoutDisplay() {
        for (const auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Built on the plain engine fixture so that the test can install the window modules itself, after
// the display variables are gone.
class NoDisplayTest : public testing_support::EngineFixture {};

TEST_F(NoDisplayTest, WithoutADisplayTheGameRunsHeadless) {
    WithoutDisplay noDisplay;
    std::string why;
    EXPECT_FALSE(WindowModule::DisplayAvailable(&why));
    EXPECT_EQ(why, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    const StandardModules m = InstallStandardModules(*engine, testing_support::WindowOptions(640, 480));
    EXPECT_TRUE(m.window.IsHeadless());
    EXPECT_EQ(m.window.HeadlessReason(), "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    EXPECT_TRUE(log.Contains("Running headless (no display: neither DISPLAY nor WAYLAND_DISPLAY is set)"));
    EXPECT_EQ(m.render.BackendName(), "null");
    EXPECT_EQ(Device::ScreenWidth(), 640) << "the size asked for is the screen";
    Step();
    // The null renderer still runs its frame and reports timings, with one draw call for a scene
    // in which the test made no objects.
    EXPECT_EQ(m.render.LastTimings().drawCalls, 1);
}

}  // namespace
