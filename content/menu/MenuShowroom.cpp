/*
 * Builds the 3D scene behind the menu and hands back, through the vehicle list, which model
 * belongs to which vehicle. BuildShowroom sets the sky, sun and camera, then creates one turning
 * parent that carries the stand, its rim and the cars, while the floor stays outside it and does
 * not move. Meshes are generated in code and registered with the engine's asset store under their
 * object's name. The list is edited in place, so the call has to come before the vehicles are
 * moved into the garage.
 */
#include "content/menu/MenuShowroom.h"

#include "content/menu/Turntable.h"
#include "content/stage/SceneBasics.h"
#include "content/ui/OrientedFieldOfView.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "framework/ui/SceneMusic.h"
#include "racingkit/menu/VehiclePaint.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The stand's bars, its rim and the height of the cars derive from these two values, so resizing
// the stand keeps them aligned.
constexpr float kStandRadius = 3.4f;
constexpr float kStandHeight = 0.16f;

// Changes the current global render settings, not an object. The fog ends at 42 units, while the
// floor reaches 60 units from the centre; from the camera's position its nearest edge is about 52
// units off, so the edge is lost in the fog. The stand, about 10.7 units away, lies just past the
// fog's start and stays clear.
void SetDuskSky() {
    engine::RenderSettings& sky = engine::RenderSettings::Current();
    sky.skyTopColor = {0.05f, 0.07f, 0.14f, 1.0f};
    sky.skyHorizonColor = {0.30f, 0.34f, 0.46f, 1.0f};
    sky.skyGroundColor = {0.10f, 0.11f, 0.15f, 1.0f};
    sky.ambientLight = {0.40f, 0.42f, 0.50f, 1.0f};
    sky.fog = true;
    sky.fogColor = {0.20f, 0.23f, 0.31f, 1.0f};
    sky.fogStartDistance = 10.0f;
    sky.fogEndDistance = 42.0f;
}

void BuildCamera() {
    SceneObject& camera = SceneObject::Create("MenuCamera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({7.0f, 3.3f, -7.4f});
    // Aiming slightly below floor level lifts the stand a little in the picture.
    camera.GetTransform().LookAt({0.0f, -0.1f, 0.0f});
    camera.AddComponent<engine::Camera>().SetFieldOfView(50.0f);
    auto& fov = camera.AddComponent<ui_build::OrientedFieldOfView>();
    // Repeats the angle set on the camera above, so change both together.
    fov.landscape = 50.0f;
    fov.portrait = 78.0f;
    camera.AddComponent<engine::AudioListener>();
    camera.AddComponent<ZEM::Audio::SceneMusic>().clip = "MenuMusic";
}

// Gives `o` a mesh and a material. The mesh is moved into the asset store and named after the
// object; `material` may be null, as it is for the stand, whose colours are built into its mesh.
void Draw(SceneObject& o, engine::MeshData mesh, engine::Material* material) {
    auto& assets = engine::Engine::Current().Assets();
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&assets.Create<engine::Mesh>(o.Name(), std::move(mesh)));
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

void BuildFloorAndStand(SceneObject& displays) {
    auto& assets = engine::Engine::Current().Assets();
    // Created without a parent, so the turntable does not carry the floor round.
    SceneObject& floor = SceneObject::Create("ShowroomFloor");
    auto& tiles = assets.Adopt(engine::procedural::CheckerTexture(64, 2, {0.23f, 0.24f, 0.28f, 1.0f},
                                                                  {0.26f, 0.27f, 0.31f, 1.0f}));
    auto& floorMaterial = assets.Create<engine::Material>("ShowroomFloor");
    floorMaterial.SetMainTexture(&tiles);
    Draw(floor, engine::procedural::Plane({120.0f, 120.0f}, {30.0f, 30.0f}), &floorMaterial);

    // The stand turns with the cars on it.
    SceneObject& stand = SceneObject::Create("Stand", displays);
    engine::procedural::MeshBuilder b;
    // Centred at half its height, the cylinder spans 0 to 0.16, so its top face is exactly where
    // the cars' parent is placed.
    b.Cylinder(kStandRadius, kStandHeight, 40, {0.52f, 0.54f, 0.58f, 1.0f}, {0.62f, 0.64f, 0.68f, 1.0f},
               engine::procedural::Axis::Y, {0.0f, kStandHeight * 0.5f, 0.0f});
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        // The lift of 0.002 is half the bar's thickness of 0.004, so each bar lies on the stand's
        // top face instead of sinking into it. Its length, 3.4 * 1.9 = 6.46, stops just short of
        // the 6.8 diameter.
        b.SetTransform(engine::Matrix4x4::TRS({0.0f, kStandHeight + 0.002f, 0.0f}, engine::Quaternion::Euler(0.0f, a, 0.0f),
                                              Vector3::One));
        b.Box({0.05f, 0.004f, kStandRadius * 1.9f}, {0.44f, 0.46f, 0.50f, 1.0f});
    }
    Draw(stand, b.Build(), nullptr);
    // Its rim glows: drawn without light.
    SceneObject& rim = SceneObject::Create("StandRim", displays);
    auto& glow = assets.Create<engine::Material>("StandRim", "Unlit");
    glow.SetColor(engine::Material::kColor, {1.0f, 0.60f, 0.16f, 1.0f});
    Draw(rim, engine::procedural::Cylinder(kStandRadius + 0.06f, 0.05f, 40), &glow);
    // Half the rim's height of 0.05, so that it rests on the floor, showing 0.06 beyond the stand
    // all round.
    rim.GetTransform().SetLocalPosition({0.0f, 0.025f, 0.0f});
}

}  // namespace

void BuildShowroom(std::vector<racingkit::GarageVehicle>& vehicles) {
    SetDuskSky();
    BuildSun({40.0f, -35.0f, 0.0f});
    BuildCamera();
    SceneObject& displays = SceneObject::Create("GarageDisplays");
    displays.AddComponent<Turntable>();
    BuildFloorAndStand(displays);
    SceneObject& cars = SceneObject::Create("Cars", displays);
    cars.GetTransform().SetLocalPosition({0.0f, kStandHeight, 0.0f});
    for (racingkit::GarageVehicle& v : vehicles) {
        racingkit::VehiclePaint* paint = BuildVehicleDisplay(cars, v.resourceName);
        // A vehicle without a model stays in the list, with its `display` and `paint` left as they
        // were.
        if (!paint) continue;
        v.display = &paint->Owner();
        v.paint = paint;
    }
}

}  // namespace content
