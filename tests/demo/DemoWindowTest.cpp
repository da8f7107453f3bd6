// The road run and the garage drawn in a real window (under Xvfb in CI; skipped without a
// display): screenshots of the road with the bot driving, and of the garage with the car
// painted with blood from the road and brush strokes from the garage.

#include <gtest/gtest.h>

#include "content/demo/DemoContent.h"
#include "demo/BrushPaint.h"
#include "demo/CarController.h"
#include "demo/Exit.h"
#include "demo/RoadRunBot.h"
#include "engine/base/Random.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using engine::Vector3;

class DemoWindowTest : public testing_support::WindowEngineFixture {
protected:
    void SetUp() override {
        WindowEngineFixture::SetUp();
        if (IsSkipped()) return;
        engine::Random::InitState(5);
        content::RegisterDemoContent();
        engine->SetBuildList(content::DemoScenes());
    }
    /// Draws the next frame into `name` in the screenshot folder and returns its pixels.
    const engine::PixelImage& Capture(const std::string& name) {
        std::filesystem::create_directories(testing_support::ScreenshotDir());
        modules->render.CaptureNextFrame(testing_support::ScreenshotDir() / name);
        Step(1, 0.02f);
        EXPECT_TRUE(modules->render.LastCaptureError().empty()) << modules->render.LastCaptureError();
        return *modules->render.LastCapture();
    }
};

TEST_F(DemoWindowTest, TheRoadRunDrawsTheCarOnTheRoadWithItsScreen) {
    InstallRoadRunAutoplay(*engine);
    engine->LoadSceneNow(engine->BuildIndexOf("Game"));
    Step(300, 0.02f);  // six seconds: the camera has settled behind the car
    const engine::PixelImage& image = Capture("road_run.png");
    ASSERT_GT(image.width, 0);
    // The car sits in the middle of the lower half; the sky is above it.
    EXPECT_GT(testing_support::InkShare(image, {560, 380, 160, 120}, engine::Color(0.66f, 0.70f, 0.66f)), 0.3);
}

TEST_F(DemoWindowTest, TheGarageShowsTheCarWithTheRoadsBloodAndTheBrushStrokes) {
    engine->LoadSceneNow(engine->BuildIndexOf("Game"));
    Step(5, 0.02f);
    // Three fast hits on the road leave their blood on the car.
    auto* car = engine::FindObjectOfType<CarController>();
    car->speed = 40.0f;
    for (float z : {-0.5f, 0.2f, 0.6f}) {
        const auto* figure = engine::Resources::Load<engine::SceneObject>("Demo/TedyBear");
        engine::Instantiate(*figure, car->GetTransform().Position() + Vector3(2.4f, 0.0f, z),
                            figure->GetTransform().Rotation());
        Step(3, 0.02f);
    }
    car->hp = 0.0f;
    Step(2, 0.02f);
    car->GameOverUI->GetComponent<Exit>()->Garage();
    Step(3, 0.02f);
    ASSERT_EQ(engine->ActiveScene().Name(), "scene");
    auto* brush = engine::FindObjectOfType<BrushPaint>();
    const engine::Camera* camera = engine::Camera::Main();
    for (Vector3 at : {Vector3(0.5f, 0.7f, -0.95f), Vector3(-0.8f, 0.6f, -0.95f), Vector3(1.6f, 1.0f, -0.4f)}) {
        const Vector3 p = camera->WorldToScreenPoint(at);
        EXPECT_TRUE(brush->PaintAt({p.x, p.y}));
    }
    Step(2, 0.02f);
    const engine::PixelImage& image = Capture("garage.png");
    ASSERT_GT(image.width, 0);
    const Vector3 side = camera->WorldToScreenPoint({0.5f, 0.7f, -0.95f});
    const engine::Color stroke = testing_support::DominantColor(
        image, {side.x - 6.0f, static_cast<float>(image.height) - side.y - 6.0f, 12.0f, 12.0f});
    EXPECT_GT(stroke.r, stroke.g + 0.15f) << "the stroke on the side shows red";
}

}  // namespace
