// The garage: the car on show under a light, the painting brush aimed through the camera,
// and the controls for opacity, brush size, every-frame, erase and random rotation, with a
// button back to the road run.

#include "content/demo/CarModel.h"
#include "content/demo/DemoAssets.h"
#include "content/demo/DemoContent.h"
#include "content/demo/DemoMeshes.h"
#include "content/demo/DemoUi.h"
#include "demo/BrushPaint.h"
#include "demo/Exit.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
namespace ui = demo_ui;

namespace {

// Writes into the current render settings, reached through the same accessor the road run uses to
// turn fog on, so fog is switched off explicitly here rather than assumed to be off.
void Room() {
    auto& look = engine::RenderSettings::Current();
    look.fog = false;
    look.ambientLight = {0.5f, 0.5f, 0.55f, 1.0f};
    look.skyTopColor = {0.12f, 0.13f, 0.16f, 1.0f};
    look.skyHorizonColor = {0.28f, 0.29f, 0.32f, 1.0f};
    look.skyGroundColor = {0.2f, 0.2f, 0.22f, 1.0f};
    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.GetTransform().SetRotation(Quaternion::Euler(55.0f, -30.0f, 0.0f));
    lamp.AddComponent<engine::Light>().SetIntensity(1.1f);
    SceneObject& floor = SceneObject::Create("Floor");
    // Plane and disc go into one mesh, so the floor needs a single object and material. The disc
    // is 0.06 high and centred at y = 0.03, which puts its top 0.06 above the plane; the two
    // upward faces never share a height and cannot flicker against each other.
    AddMeshObject(floor,
                  engine::procedural::MeshBuilder()
                      .Plane({30.0f, 30.0f}, {0.34f, 0.34f, 0.36f, 1.0f})
                      .Cylinder(3.2f, 0.06f, 40, {0.22f, 0.22f, 0.24f, 1.0f}, {0.45f, 0.45f, 0.48f, 1.0f},
                                engine::procedural::Axis::Y, {0.0f, 0.03f, 0.0f})
                      .Build(),
                  kPlainMaterialPath);
}

engine::Camera& ShowroomCamera() {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition({5.6f, 3.0f, -4.6f});
    // The aim follows from where the camera stands, so the position has to be set first. The car
    // is about 7.4 m away, well inside the clip planes set below.
    o.GetTransform().LookAt({0.2f, 0.8f, 0.0f});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    camera.SetClipPlanes(0.2f, 100.0f);
    return camera;
}

// Each control takes its starting value from the brush and writes changes back through the
// matching setter. The brush therefore has to hold its initial values before this runs, or the
// widgets would show something else than what it paints with.
void Controls(BrushPaint& brush) {
    SceneObject& screen = ui::ScreenRoot("GarageUI", 5);
    // The panel takes the left 30 percent of the screen; the rectangles of the widgets below are
    // fractions of the panel, not of the screen.
    SceneObject& panel = ui::Area(screen, "Panel", {0.0f, 0.0f, 0.3f, 1.0f, 12.0f});
    panel.AddComponent<engine::Image>().SetColor(ui::kDark);
    ui::Text(panel, "Title", {0.06f, 0.88f, 0.94f, 0.97f}, "Garage", 40);
    ui::Text(panel, "Hint", {0.06f, 0.82f, 0.94f, 0.88f}, "Paint on the car with the mouse", 18,
             {0.85f, 0.85f, 0.85f, 1.0f});
    // The range stops at 0.05, so the slider cannot bring the opacity down to zero, where strokes
    // would leave no mark.
    ui::LabeledSlider(panel, "Opacity", {0.06f, 0.7f, 0.94f, 0.78f}, "Opacity", 0.05f, 1.0f, brush.opacity)
        .onValueChanged.AddBinding(brush, &BrushPaint::SetOpacity);
    ui::LabeledSlider(panel, "BrushSize", {0.06f, 0.6f, 0.94f, 0.68f}, "Brush size", 1.0f, 15.0f, brush.brushSize)
        .onValueChanged.AddBinding(brush, &BrushPaint::SetBrushSize);
    ui::LabeledToggle(panel, "EveryFrame", {0.06f, 0.5f, 0.94f, 0.57f}, "Every frame", brush.everyFrame)
        .onValueChanged.AddBinding(brush, &BrushPaint::SetEveryFrame);
    ui::LabeledToggle(panel, "Erase", {0.06f, 0.42f, 0.94f, 0.49f}, "Erase", brush.erase)
        .onValueChanged.AddBinding(brush, &BrushPaint::SetErase);
    ui::LabeledToggle(panel, "RandomRotation", {0.06f, 0.34f, 0.94f, 0.41f}, "Random rotation", brush.randomRotation)
        .onValueChanged.AddBinding(brush, &BrushPaint::SetRandomRotation);
    // The handler is bound by its name as a string, so renaming the method means changing the text
    // here too; the compiler does not check it.
    auto& exit = screen.AddComponent<Exit>();
    ui::PushButton(panel, "Game", {0.06f, 0.06f, 0.94f, 0.16f}, "Back to the road")
        .onClick.AddBinding(exit, "RetryGame");
}

}  // namespace

// The camera and the car are built before the brush because the brush keeps plain pointers to
// both. They must stay in the scene for as long as the brush is used.
void BuildGarageScene() {
    RegisterDemoContent();
    Room();
    ui::EventSystem();
    engine::Camera& camera = ShowroomCamera();
    SceneObject& car = SceneObject::Create("Car");
    engine::MeshRenderer& paint = AddCarModel(car);
    SceneObject& painter = SceneObject::Create("Brush");
    auto& brush = painter.AddComponent<BrushPaint>();
    brush.target = &paint;
    brush.cam = &camera;
    brush.brush = engine::Resources::Load<engine::Texture>(kBrushPath);
    // Comes last because the controls read the brush's fields and bind to that very component.
    Controls(brush);
}

}  // namespace content
