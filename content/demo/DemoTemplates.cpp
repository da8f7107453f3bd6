/*
 * Describes the road run's objects as builder functions that fill in an empty root, and registers
 * them by path. Sizes, layouts and lifetimes come from RoadRunTuning. The tile is the hub:
 * building it loads the figure, the obstacle and every layout by path, so those must be registered
 * before a tile is built. Layout paths are formed by the same two functions on both sides, and
 * both loops run over the same tuning lists, so the indices agree.
 */
#include "content/demo/DemoTemplates.h"

#include "content/demo/DemoAssets.h"
#include "content/demo/DemoMeshes.h"
#include "content/demo/RoadRunTuning.h"
#include "demo/AutoDestroy.h"
#include "demo/ParticleDestroy.h"
#include "demo/Road.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace content {

using engine::Color;
using engine::Resources;
using engine::SceneObject;
using engine::Vector3;

std::string ZombieLayoutPath(int i) { return "Demo/ZombieSpawnMap/" + std::to_string(i); }
std::string ObstacleLayoutPath(int i) { return "Demo/ObstaclesSpawnMap/" + std::to_string(i); }

namespace {

// Centre and size are in the object's own space. Without `trigger` the box is solid.
engine::BoxCollider& Box(SceneObject& o, Vector3 center, Vector3 size, bool trigger = false) {
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

void BuildTile(SceneObject& tile) {
    const RoadRunTuning& t = RoadRunTuning::Get();
    const float L = t.tileLength, half = t.roadWidth * 0.5f, wallZ = half + t.wallThickness * 0.5f;
    SceneObject& floor = SceneObject::Create("Floor", tile);
    // One unit thick and centred at -0.5, so its top face is exactly y = 0, where the road surface
    // lies.
    Box(floor, {L * 0.5f, -0.5f, 0.0f}, {L, 1.0f, t.roadWidth + 2.0f * t.wallThickness});
    SceneObject& asphalt = SceneObject::Create("Asphalt", floor);
    AddMeshObject(asphalt, RoadSurfaceMesh(L, t.roadWidth), kRoadMaterialPath);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& verge = SceneObject::Create(side < 0 ? "VergeRight" : "VergeLeft", tile);
        // Lowered by 0.02 to stay just under the road level. The x offset is 0 because the verge
        // mesh already starts at its origin, unlike the wall mesh below, which is centred and
        // needs L / 2.
        verge.GetTransform().SetLocalPosition({0.0f, -0.02f, side * (half + t.wallThickness)});
        AddMeshObject(verge, VergeMesh(L, t.verge, side), kGroundMaterialPath);
        // The driver's right is -z: the car turns that way for a positive "Horizontal".
        SceneObject& wall = SceneObject::Create(side < 0 ? "right" : "left", tile);
        wall.GetTransform().SetLocalPosition({L * 0.5f, 0.0f, side * wallZ});
        Box(wall, {0.0f, t.wallHeight * 0.5f, 0.0f}, {L, t.wallHeight, t.wallThickness});
        AddMeshObject(wall, WallMesh(L, t.wallHeight, t.wallThickness), kPlainMaterialPath);
    }
    // Marks the tile's far end: a tile placed here begins exactly where this one stops.
    SceneObject& born = SceneObject::Create("bornPoint", tile);
    born.GetTransform().SetLocalPosition({L, 0.0f, 0.0f});

    auto& road = tile.AddComponent<Road>();
    road.bornPoint = &born;
    road.zombiePrefab = Resources::Load<SceneObject>(kFigurePath);
    road.obstaclePrefab = Resources::Load<SceneObject>(kObstaclePath);
    // The lists keep the tuning order, so entry i of the map is layout i.
    for (size_t i = 0; i < t.zombieLayouts.size(); ++i)
        road.ZombieSpawnMap.emplace_back(Resources::Load<SceneObject>(ZombieLayoutPath(static_cast<int>(i))));
    for (size_t i = 0; i < t.obstacleLayouts.size(); ++i)
        road.ObstaclesSpawnMap.emplace_back(Resources::Load<SceneObject>(ObstacleLayoutPath(static_cast<int>(i))));
}

void BuildFigure(SceneObject& root) {
    // The trigger box stands on y = 0 and is 1.8 high. It sits on the root and the mesh on a
    // child, so the model can be moved or turned without shifting the trigger.
    Box(root, {0.0f, 0.9f, 0.0f}, {0.9f, 1.8f, 0.9f}, true);
    SceneObject& model = SceneObject::Create("Model", root);
    AddMeshObject(model, TeddyMesh(), kPlainMaterialPath);
}

void BuildObstacle(SceneObject& root) {
    // Placed turned 90° about x: its local y runs across the road and its local -z points up.
    Box(root, {0.0f, 0.0f, -0.45f}, {0.9f, 1.4f, 0.9f}, true);
    // With -z pointing up, the centre at z = -0.45 lies 0.45 above the ground, so the drum of
    // radius 0.45 rests on it. Its length of 1.4 matches the trigger box; change the two together.
    SceneObject& model = SceneObject::Create("Model", root);
    AddMeshObject(model, DrumMesh(0.45f, 1.4f, {0.0f, 0.0f, -0.45f}), kPlainMaterialPath);
}

// Makes each part a separate body and ties it to the torso with a breakable joint. The root has no
// body of its own and carries only the lifetime.
void BuildRagdoll(SceneObject& root) {
    root.AddComponent<AutoDestroy>().Time_To_Destroy = RoadRunTuning::Get().ragdollLifetime;
    struct Part {
        const char* name;
        Vector3 position, size;
        float mass;
        bool round;
    };
    // The torso must stay first: the loop takes the first part as the body that the others are
    // joined to. Positions are part centres above y = 0, so the legs reach from 0.03 to 0.63 and
    // meet the torso's underside at 0.625.
    const Part parts[] = {
        {"Torso", {0.0f, 0.95f, 0.0f}, {0.55f, 0.65f, 0.4f}, 15.0f, false},
        {"Head", {0.0f, 1.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, 4.0f, true},
        {"ArmR", {-0.38f, 1.05f, 0.15f}, {0.16f, 0.16f, 0.55f}, 2.0f, false},
        {"ArmL", {0.38f, 1.05f, 0.15f}, {0.16f, 0.16f, 0.55f}, 2.0f, false},
        {"LegR", {-0.15f, 0.33f, 0.0f}, {0.2f, 0.6f, 0.22f}, 3.0f, false},
        {"LegL", {0.15f, 0.33f, 0.0f}, {0.2f, 0.6f, 0.22f}, 3.0f, false},
    };
    engine::Rigidbody* torso = nullptr;
    for (const Part& p : parts) {
        SceneObject& o = SceneObject::Create(p.name, root);
        o.GetTransform().SetLocalPosition(p.position);
        AddMeshObject(o, RagdollPartMesh(p.size, p.round), kPlainMaterialPath);
        // The ball's radius is half of size.x, as in RagdollPartMesh, so collider and mesh agree.
        if (p.round)
            o.AddComponent<engine::SphereCollider>().SetRadius(p.size.x * 0.5f);
        else
            Box(o, Vector3::Zero, p.size);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetMass(p.mass);
        // Every part starts with the same velocity, so the figure sets off as one piece and this
        // push alone doesn't strain the joints.
        body.SetVelocity({9.0f, 3.5f, 0.0f});  // knocked ahead by the car
        if (!torso) {
            torso = &body;
            // A negative turn about z tips the top toward +x, so the figure topples in the
            // direction it is thrown.
            body.SetAngularVelocity({0.0f, 0.0f, -4.0f});
            continue;
        }
        auto& joint = o.AddComponent<engine::FixedJoint>();
        joint.SetConnectedBody(torso);
        // Past this force a joint gives way and its part comes loose from the torso.
        joint.SetBreakForce(2500.0f);
    }
}

// Settings for a one-shot puff: no looping and a rate of 0 leave the burst of `count` as the only
// emission. Sizes are not set here, so callers set them afterwards; assigning the result later
// would overwrite them.
engine::ParticleSettings Burst(int count, float speed, float lifetime, Color from, Color to, float gravity) {
    engine::ParticleSettings s;
    s.looping = false;
    s.duration = 0.1f;
    s.rate = 0.0f;
    s.burst = count;
    s.speed = speed;
    s.speedRandomness = 0.6f;
    s.lifetime = lifetime;
    s.startColor = from;
    s.endColor = to;
    s.gravity = gravity;
    s.coneAngle = 75.0f;
    s.radius = 0.4f;
    return s;
}

// Two systems with different looks burst together: blood that grows from 0.45 to 1.2, and
// fur-coloured bits that fall faster. Both end colours have alpha 0, so particles fade out instead
// of vanishing.
void BuildExplosion(SceneObject& root) {
    auto& blood = root.AddComponent<engine::ParticleSystem>();
    blood.settings = Burst(90, 9.0f, 0.9f, {0.72f, 0.04f, 0.03f, 1.0f}, {0.3f, 0.02f, 0.02f, 0.0f}, 1.2f);
    blood.settings.startSize = 0.45f;
    blood.settings.endSize = 1.2f;
    SceneObject& fluff = SceneObject::Create("Fluff", root);
    auto& bits = fluff.AddComponent<engine::ParticleSystem>();
    bits.settings = Burst(40, 7.0f, 1.2f, {0.55f, 0.38f, 0.22f, 1.0f}, {0.45f, 0.3f, 0.18f, 0.0f}, 1.6f);
    bits.settings.startSize = 0.22f;
    bits.settings.endSize = 0.18f;
    root.AddComponent<ParticleDestroy>().lifeTime = RoadRunTuning::Get().explosionLifetime;
}

void BuildObstacleHit(SceneObject& root) {
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    sparks.settings = Burst(60, 8.0f, 0.6f, {1.0f, 0.8f, 0.3f, 1.0f}, {1.0f, 0.3f, 0.05f, 0.0f}, 1.0f);
    // Additive blending makes overlapping sparks brighten each other.
    sparks.settings.additive = true;
    sparks.settings.startSize = 0.18f;
    sparks.settings.endSize = 0.05f;
    root.AddComponent<ParticleDestroy>().lifeTime = RoadRunTuning::Get().obstacleHitLifetime;
}

/// A layout named `name` whose children mark the given (x, z) positions from the tile's start.
void RegisterLayout(const std::string& path, std::string name, const std::vector<std::vector<float>>& markers) {
    // The builder runs after this function has returned, so it captures the markers and the name
    // by value.
    Resources::RegisterTemplate(path, [markers, name](SceneObject& root) {
        root.SetName(name);
        for (size_t i = 0; i < markers.size(); ++i) {
            SceneObject& m = SceneObject::Create("Marker" + std::to_string(i), root);
            const auto& xz = markers[i];
            // Missing numbers count as 0: an entry {12} gives (12, 0, 0), and an empty one marks
            // the tile's start.
            m.GetTransform().SetLocalPosition({xz.size() > 0 ? xz[0] : 0.0f, 0.0f, xz.size() > 1 ? xz[1] : 0.0f});
        }
    });
}

}  // namespace

void RegisterDemoTemplates() {
    // The tile is registered last, so finding its path means that the rest of the set is already
    // there.
    if (Resources::IsRegistered(kRoadTilePath)) return;
    const RoadRunTuning& t = RoadRunTuning::Get();
    for (size_t i = 0; i < t.zombieLayouts.size(); ++i)
        RegisterLayout(ZombieLayoutPath(static_cast<int>(i)), "ZombieSpawnMap" + std::to_string(i), t.zombieLayouts[i]);
    for (size_t i = 0; i < t.obstacleLayouts.size(); ++i)
        RegisterLayout(ObstacleLayoutPath(static_cast<int>(i)), "ObstaclesSpawnMap" + std::to_string(i),
                       t.obstacleLayouts[i]);
    Resources::RegisterTemplate(std::string(kFigurePath), BuildFigure);
    Resources::RegisterTemplate(std::string(kObstaclePath), BuildObstacle);
    Resources::RegisterTemplate(std::string(kRagdollPath), BuildRagdoll);
    Resources::RegisterTemplate(std::string(kExplosionPath), BuildExplosion);
    Resources::RegisterTemplate(std::string(kObstacleHitPath), BuildObstacleHit);
    Resources::RegisterTemplate(std::string(kRoadTilePath), BuildTile);
}

}  // namespace content
