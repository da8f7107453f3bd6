// The road run: the car with its controller, sparks and sounds, the camera rig with its two
// views, the first road tile, the driving screen and the (hidden) game-over screen.

#include "content/demo/CarModel.h"
#include "content/demo/DemoAssets.h"
#include "content/demo/DemoContent.h"
#include "content/demo/DemoTemplates.h"
#include "content/demo/DemoUi.h"
#include "content/demo/RoadRunTuning.h"
#include "demo/CamControl.h"
#include "demo/CarController.h"
#include "demo/Exit.h"
#include "demo/Road.h"
#include "demo/Score.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Quaternion;
using engine::Resources;
using engine::SceneObject;
using engine::Vector3;
namespace ui = demo_ui;

namespace {

// Carries the widgets from BuildScreens to BuildCar, which copies the pointers into the car's
// controller. It owns nothing: the objects belong to the scene.
struct Screens {
    SceneObject* gameUI = nullptr;
    SceneObject* gameOverUI = nullptr;
    engine::Image* speedBar = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Label* speedText = nullptr;
};

void Look() {
    auto& look = engine::RenderSettings::Current();
    look.fog = true;
    // Fog is complete at 300, well before the camera's far plane at 500, so distant road fades out
    // instead of being cut off. The fog colour is close to the sky's horizon colour, which hides
    // the seam between the two.
    look.fogStartDistance = 70.0f;
    look.fogEndDistance = 300.0f;
    look.fogColor = {0.62f, 0.66f, 0.62f, 1.0f};
    look.skyHorizonColor = {0.66f, 0.70f, 0.66f, 1.0f};
    look.skyTopColor = {0.30f, 0.36f, 0.46f, 1.0f};
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50.0f, 60.0f, 0.0f));
    sun.AddComponent<engine::Light>();
}

// Builds both screens up front and returns the parts that change during play, so the controller
// gets them as pointers and needs no lookup by name.
Screens BuildScreens() {
    Screens s;
    SceneObject& hud = ui::ScreenRoot("GameUI", 5);
    s.speedText = &ui::Text(hud, "SpeedText", {0.02f, 0.9f, 0.4f, 0.98f}, "Speed: 75", 30);
    ui::Panel(hud, "SpeedBack", {0.02f, 0.86f, 0.3f, 0.885f}, ui::kDark);
    // Uses the same rectangle as SpeedBack and is created after it, so the dark panel shows
    // wherever the bar does not cover it. The health pair below works the same way; change both
    // rectangles of a pair together.
    s.speedBar = &ui::Panel(hud, "SpeedBar", {0.02f, 0.86f, 0.3f, 0.885f}, {0.98f, 0.74f, 0.16f, 1.0f}, true);
    ui::Text(hud, "HealthCaption", {0.02f, 0.81f, 0.3f, 0.85f}, "Health", 20);
    ui::Panel(hud, "HealthBack", {0.02f, 0.78f, 0.3f, 0.805f}, ui::kDark);
    s.healthBar = &ui::Panel(hud, "HealthBar", {0.02f, 0.78f, 0.3f, 0.805f}, {0.3f, 0.85f, 0.3f, 1.0f}, true);
    ui::Text(hud, "ScoreCaption", {0.7f, 0.93f, 0.98f, 0.98f}, "Zombies", 22, engine::Color::White,
             engine::Label::Alignment::MiddleRight);
    // Score is added to the label's own object, not to the screen root. The game-over screen has a
    // Score of its own on its FinalScore label.
    ui::Text(hud, "Score", {0.7f, 0.84f, 0.98f, 0.93f}, "0", 52, engine::Color::White,
             engine::Label::Alignment::MiddleRight)
        .Owner()
        .AddComponent<Score>();
    s.gameUI = &hud;

    SceneObject& over = ui::ScreenRoot("GameOverUI", 10);
    // Keep it ahead of the other widgets on this screen, since its place as the first image
    // depends on the order of creation. It starts with zero alpha and so is invisible at first.
    ui::Panel(over, "Fade", {}, {0.0f, 0.0f, 0.0f, 0.0f});  // the first image: it darkens step by step
    ui::Text(over, "Title", {0.1f, 0.62f, 0.9f, 0.8f}, "GAME OVER", 72, {0.9f, 0.12f, 0.08f, 1.0f},
             engine::Label::Alignment::MiddleCenter);
    ui::Text(over, "FinalScore", {0.3f, 0.52f, 0.7f, 0.62f}, "0", 40, engine::Color::White,
             engine::Label::Alignment::MiddleCenter)
        .Owner()
        .AddComponent<Score>();
    // One Exit component serves all three buttons; each button names the method it calls as a
    // string, which has to match the method's name exactly.
    auto& exit = over.AddComponent<Exit>();
    ui::PushButton(over, "Retry", {0.22f, 0.34f, 0.4f, 0.44f, 6.0f}, "Retry").onClick.AddBinding(exit, "RetryGame");
    // The three buttons are each 0.18 wide with gaps of 0.01, running from 0.22 to 0.78 and so
    // centred on the screen. Moving one edge means shifting the others to keep that.
    ui::PushButton(over, "Garage", {0.41f, 0.34f, 0.59f, 0.44f, 6.0f}, "Garage").onClick.AddBinding(exit, "Garage");
    ui::PushButton(over, "Exit", {0.6f, 0.34f, 0.78f, 0.44f, 6.0f}, "Exit").onClick.AddBinding(exit, "ExitGame");
    // Hidden only after everything has been built under it. The pointer kept on the next line is
    // how the controller can reach it while it is inactive.
    over.SetActive(false);
    s.gameOverUI = &over;
    return s;
}

// The two views are empty nodes beside the camera under the same rig, so their local poses can be
// used directly as poses for the camera. Moving the rig carries all three along.
SceneObject& CameraRig(Vector3 at, const RoadRunTuning& t) {
    SceneObject& rig = SceneObject::Create("CameraRig");
    rig.GetTransform().SetPosition(at);
    auto view = [&](const char* name, const CameraView& v) -> SceneObject& {
        SceneObject& node = SceneObject::Create(name, rig);
        node.GetTransform().SetLocalPosition(TuningVector(v.position, Vector3::Zero, name));
        // A yaw of 90 degrees looks along x, the axis the road tiles run along, so a malformed
        // entry still leaves a view down the road. The node's name goes into the warning to tell
        // which view was wrong.
        node.GetTransform().SetLocalRotation(Quaternion::Euler(TuningVector(v.euler, Vector3(0, 90, 0), name)));
        return node;
    };
    SceneObject& normal = view("normPos", t.normalView);
    SceneObject& top = view("topPos", t.topView);
    // The camera starts high above and swoops down behind the car.
    SceneObject& camera = SceneObject::Create("Main Camera", rig);
    camera.SetTag("MainCamera");
    // Camera and node share a parent, so copying the local pose puts the camera exactly on the top
    // view.
    camera.GetTransform().SetLocalPosition(top.GetTransform().LocalPosition());
    camera.GetTransform().SetLocalRotation(top.GetTransform().LocalRotation());
    camera.AddComponent<engine::Camera>().SetClipPlanes(0.3f, 500.0f);
    camera.AddComponent<engine::AudioListener>();
    auto& control = camera.AddComponent<CamControl>();
    control.normPos = &normal;
    control.topPos = &top;
    return rig;
}

// The sign of side picks the flank: the car points along +x, so -1 gives z = -1 on its right and 1
// gives z = 1 on its left.
SceneObject& Sparks(SceneObject& car, const char* name, float side) {
    SceneObject& o = SceneObject::Create(name, car);
    o.GetTransform().SetLocalPosition({-0.6f, 0.45f, side * 1.0f});
    auto& sparks = o.AddComponent<engine::ParticleSystem>();
    auto& s = sparks.settings;
    s.rate = 90.0f;
    s.lifetime = 0.35f;
    s.speed = 6.0f;
    // Backwards and upwards, as seen from a car that drives along +x.
    s.direction = {-1.0f, 0.5f, 0.0f};
    s.coneAngle = 30.0f;
    s.startSize = 0.14f;
    s.endSize = 0.03f;
    s.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    s.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    s.gravity = 0.6f;
    s.additive = true;
    // The emitter is complete but off; the controller holds the returned object and decides when
    // it shows.
    o.SetActive(false);
    return o;
}

// Takes the screens and the rig as arguments because the controller is wired to both, which is why
// they have to be built first.
SceneObject& BuildCar(Vector3 at, const RoadRunTuning& t, const Screens& screens, SceneObject& rig) {
    SceneObject& car = SceneObject::Create("Car");
    car.SetTag("Player");
    car.GetTransform().SetPosition(at);
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.SetMass(t.carMass);
    body.SetDrag(t.carDrag);
    // With the car pointing along x, these two locks stop it from rolling over and from pitching
    // nose up or down. Rotation about y stays free, so it can still turn.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    // A capsule as long as the car: it slides over the joints between tiles.
    auto& shape = car.AddComponent<engine::CapsuleCollider>();
    shape.SetDirection(engine::CapsuleCollider::Axis::X);
    shape.SetRadius(0.95f);
    shape.SetHeight(4.4f);
    // The centre is as high as the radius, so the lowest line of the capsule lies at the car's own
    // y = 0 and the car rests on the road at its origin.
    shape.SetCenter({0.0f, 0.95f, 0.0f});
    engine::PhysicsMaterial slick;
    slick.friction = 0.0f;
    // Taking the minimum makes the contact frictionless whatever the other surface has: 0 against
    // 0.6 still gives 0. Sliding is therefore slowed by the body's drag, not by the ground.
    slick.frictionCombine = engine::PhysicsCombine::Minimum;
    shape.SetMaterial(slick);
    car.AddComponent<engine::AudioSource>();
    engine::MeshRenderer& paint = AddCarModel(car);

    auto& c = car.AddComponent<CarController>();
    // This is the rig, not the camera itself, so whatever moves it takes the camera and both view
    // nodes along and leaves the camera's local pose alone.
    c.cam = &rig;
    c.renderer = &paint;
    c.speedImage = screens.speedBar;
    c.healthImage = screens.healthBar;
    c.speedText = screens.speedText;
    c.GameUI = screens.gameUI;
    c.GameOverUI = screens.gameOverUI;
    c.decal = Resources::Load<engine::Texture>(kBloodSplatPath);
    c.ragDollPrefab = Resources::Load<SceneObject>(kRagdollPath);
    c.explosionParticle = Resources::Load<SceneObject>(kExplosionPath);
    c.obstacleParticle = Resources::Load<SceneObject>(kObstacleHitPath);
    c.rightSparks = &Sparks(car, "RightSparks", -1.0f);
    c.leftSparks = &Sparks(car, "LeftSparks", 1.0f);
    c.skrejet = Resources::Load<engine::AudioClip>(kScrapeClipPath);
    c.bum = Resources::Load<engine::AudioClip>(kFallClipPath);
    c.explo = Resources::Load<engine::AudioClip>(kExplosionClipPath);
    c.obstacle = Resources::Load<engine::AudioClip>(kObstacleClipPath);
    return car;
}

}  // namespace

// Each step hands its result to the next: the screens and the rig go to the car, and the car goes
// to the first tile.
void BuildRoadRunScene() {
    RegisterDemoContent();
    const RoadRunTuning& t = RoadRunTuning::Get();
    Look();
    ui::EventSystem();
    const Screens screens = BuildScreens();
    const Vector3 start = TuningVector(t.carStart, Vector3(5.0f, 0.0f, 0.0f), "carStart");
    // With the fallback values the rig starts at (5 - 11, 0 + 4.5, 0) = (-6, 4.5, 0), which is
    // behind and above the car.
    SceneObject& rig = CameraRig(start + TuningVector(t.cameraOffset, Vector3(-11.0f, 4.5f, 0.0f), "cameraOffset"), t);
    // The car comes before the road: its start resets the tile count the first tile reads.
    SceneObject& car = BuildCar(start, t, screens, rig);
    if (const SceneObject* tile = Resources::Load<SceneObject>(kRoadTilePath)) {
        SceneObject& first = engine::Instantiate(*tile, Vector3::Zero, Quaternion::Identity);
        first.SetName(tile->Name());
        // A template cannot point at a car of this scene, so the pointer is set on the copy. The
        // tile template must carry its Road on the root object, because it is looked up there and
        // used at once.
        first.GetComponent<Road>()->car = &car;
    }
}

}  // namespace content
