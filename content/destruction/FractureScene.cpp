// The fracture scene: a ground slab, a row of breakable props, the plane slicer with blocks to
// cut, and a driver at the spawn point. The layout is data (FractureScene.json).

#include <string>
#include <vector>

#include "content/destruction/DestructionContent.h"
#include "content/destruction/PropMeshes.h"
#include "content/destruction/PropParts.h"
#include "content/destruction/PropTemplates.h"
#include "content/destruction/PropTuning.h"
#include "content/destruction/RamDriver.h"
#include "engine/base/Log.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/json/DataAsset.h"
#include "engine/math/Vector4.h"
#include "engine/render/ProceduralTextures.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// One entry of the layout's prop list. The kind has to match a name in TemplateOf exactly,
// including upper and lower case.
struct PlacementRecord {
    std::string kind;  ///< "crate", "barrel", "fence", "prefracturedCrate", "chunkWall", "sliceBlock", "planeSlicer"
    std::vector<float> position{0.0f, 0.0f, 0.0f};  ///< the ground point (for the slicer, its plane's centre)
    float yaw = 0.0f;                               ///< degrees about y
    template <class V>
    void Fields(V& v) {
        // Fields pairs each key of the data file with its member; a new member also needs a line
        // here, or the file cannot set it.
        v("kind", kind);
        v("position", position);
        v("yaw", yaw);
    }
};

// Sizes and positions stay plain number lists until BuildFractureScene converts them, because a
// list from the file may have the wrong length. The fallbacks given there repeat the defaults
// here, so change both together.
struct FractureSceneLayout {
    std::vector<float> groundSize{60.0f, 1.0f, 60.0f};
    std::vector<float> spawnPosition{0.0f, 0.0f, -12.0f};
    float spawnYaw = 0.0f;
    std::vector<float> ramSize{1.8f, 1.2f, 3.6f};
    float ramMass = 1500.0f;
    std::vector<PlacementRecord> props;
    template <class V>
    void Fields(V& v) {
        v("groundSize", groundSize);
        v("spawnPosition", spawnPosition);
        v("spawnYaw", spawnYaw);
        v("ramSize", ramSize);
        v("ramMass", ramMass);
        v("props", props);
    }
};

// Unknown kinds give an empty path, which the caller takes as the sign to skip the entry. A new
// kind of prop needs a line here before the layout can use it.
std::string_view TemplateOf(const std::string& kind) {
    if (kind == "crate") return kCratePath;
    if (kind == "barrel") return kBarrelPath;
    if (kind == "fence") return kFencePath;
    if (kind == "prefracturedCrate") return kPrefracturedCratePath;
    if (kind == "chunkWall") return kChunkWallPath;
    if (kind == "sliceBlock") return kSliceBlockPath;
    if (kind == "planeSlicer") return kPlaneSlicerPath;
    return {};
}

constexpr float kGroundTile = 6.0f;  ///< metres of ground one repeat of its grass texture covers

/// Grass, repeated every kGroundTile metres across the slab's top, so the props stand out.
engine::Material& GroundMaterial(Vector3 size) {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    // Material and texture are both handed to the engine's asset store, so the reference returned
    // stays usable after this function ends.
    auto& material = assets.Create<engine::Material>("FractureGround");
    material.SetColor(engine::Material::kColor, engine::Color::White);
    material.SetMainTexture(&assets.Adopt(engine::procedural::GroundTexture()));
    // The scale is the number of repeats along each side: a slab of 60 by 60 m gets 10 by 10.
    // Dividing by a fixed tile size keeps the grass equally large on any slab.
    material.SetVector(engine::Material::kMainTextureScale,
                       engine::Vector4(size.x / kGroundTile, size.z / kGroundTile, 0.0f, 0.0f));
    return material;
}

void BuildGround(Vector3 size) {
    SceneObject& ground = SceneObject::Create("Ground");
    // The slab's mesh rises from its origin, so lowering it by its own thickness puts the top at y
    // = 0, the height at which props with a ground point of y = 0 stand.
    ground.GetTransform().SetPosition(Vector3(0.0f, -size.y, 0.0f));
    AddBoxCollider(ground, AddMesh(ground, "Ground", CrateMesh(size), &GroundMaterial(size)));
}

void PlaceRam(SceneObject& spawn, Vector3 size, float mass) {
    SceneObject& ram = SceneObject::Create("Ram");
    ram.SetTag("Player");
    ram.GetTransform().SetPositionAndRotation(spawn.GetTransform().Position(), spawn.GetTransform().Rotation());
    AddBoxCollider(ram, AddMesh(ram, "Ram", CrateMesh(size), PropMaterial("Ram")));
    AddBody(ram, mass);
    ram.AddComponent<RamDriver>();
}

}  // namespace

void BuildFractureScene(const FractureSceneOptions& options) {
    // Starts out with the built-in defaults, so a failed load still gives a ground, a spawn point
    // and a ram of usable size, just with an empty prop list.
    FractureSceneLayout layout;
    if (auto loaded = engine::DataAssets::Load<FractureSceneLayout>("destruction/FractureScene")) {
        layout = *loaded;
    } else {
        engine::Log::Error("Destruction content: content/data/destruction/FractureScene.json could not be read; the "
                           "scene has only its ground and driver");
    }
    BuildGround(ToVector3(layout.groundSize, Vector3(60.0f, 1.0f, 60.0f), "ground size"));
    for (const PlacementRecord& p : layout.props) {
        const std::string_view path = TemplateOf(p.kind);
        if (path.empty()) {
            engine::Log::Warning("Destruction content: the fracture scene names an unknown prop \"" + p.kind + "\"");
            // One bad entry costs only itself; the remaining props are still placed.
            continue;
        }
        // The result can be ignored because PlaceProp logs a missing template itself. Without a
        // parent argument the prop goes to the root of the active scene.
        PlaceProp(path, ToVector3(p.position, Vector3::Zero, "prop position"), p.yaw);
    }
    // An otherwise empty object that marks where the driver begins and which way it faces; both
    // ways of placing a driver below start from it.
    SceneObject& spawn = SceneObject::Create("PlayerSpawn");
    spawn.GetTransform().SetPositionAndRotation(ToVector3(layout.spawnPosition, Vector3(0, 0, -12), "spawn position"),
                                                engine::Quaternion::Euler(0.0f, layout.spawnYaw, 0.0f));
    // An empty callback selects the ram. When one is given, it alone is responsible for the driver
    // and the ram's size and mass are not used.
    if (options.placeDriver)
        options.placeDriver(spawn);
    else
        PlaceRam(spawn, ToVector3(layout.ramSize, Vector3(1.8f, 1.2f, 3.6f), "ram size"), layout.ramMass);
}

}  // namespace content
