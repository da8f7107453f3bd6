/*
 * Registers the prop materials and templates under resource paths, and holds the functions that
 * assemble most of those templates. A builder reads the tuning, makes a mesh, finds its materials
 * by name through PropMaterial and then adds components to the root or to a child. Crate, barrel
 * and fence share BuildFractureProp and differ in mesh, tuning and collider. The material names
 * are the link between the two halves, so a name changed at registration must change in its
 * builder too.
 */
#include "content/destruction/PropTemplates.h"

#include <functional>
#include <string>
#include <utility>

#include "content/destruction/Despawn.h"
#include "content/destruction/PropMeshes.h"
#include "content/destruction/PropParts.h"
#include "content/destruction/PropTextures.h"
#include "content/destruction/PropTuning.h"
#include "destruction/components/Fracture.h"
#include "destruction/components/PlaneSlicer.h"
#include "destruction/components/Prefracture.h"
#include "destruction/components/Slice.h"
#include "engine/base/Log.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace content {

using engine::Material;
using engine::MeshData;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Used both to register and to look up, so "Wall" becomes "Props/Materials/Wall" on either side.
constexpr std::string_view kMaterialFolder = "Props/Materials/";

/// A material by name with its colour and, when `pattern` names one, a surface pattern the
/// colour tints (PropTextures.h); the engine keeps the texture.
void RegisterMaterial(std::string name, std::function<engine::Color()> colour, std::string pattern = {},
                      std::string shader = "Lit") {
    // The lambda copies what it captures, because it outlives this call's parameters.
    engine::Resources::RegisterAsset(std::string(kMaterialFolder) + name,
                                     [name, colour, pattern, shader]() -> std::unique_ptr<engine::Object> {
                                         auto material = std::make_unique<Material>(name, shader);
                                         // The colour is asked for here, when the material is
                                         // made, so registering a material does not itself read
                                         // the tuning.
                                         material->SetColor(Material::kColor, colour());
                                         // A pattern unknown to PropTexture gives nullptr and the
                                         // material keeps its plain colour. Otherwise the asset
                                         // store takes the texture over and the material is handed
                                         // its address.
                                         if (auto texture = PropTexture(pattern))
                                             material->SetMainTexture(
                                                 &engine::Engine::Current().Assets().Adopt(std::move(texture)));
                                         return material;
                                     });
}

void RegisterFractureMaterials(const std::string& prop, std::function<FractureTuning()> tuning, std::string pattern) {
    // The suffixes "Surface" and "Inside" are the ones BuildFractureProp appends: prop "Crate"
    // yields CrateSurface and CrateInside.
    RegisterMaterial(prop + "Surface", [tuning] { return ToColor(tuning().surfaceColor, "surfaceColor"); },
                     std::move(pattern));
    // No pattern is passed, so the cut faces show the inside colour alone.
    RegisterMaterial(prop + "Inside", [tuning] { return ToColor(tuning().insideColor, "insideColor"); });
}

// Copies the tuning into the component's option objects, which must exist as soon as the component
// has been added. The remaining tuning fields go elsewhere: mass to AddBody, the colours to the
// materials and unfreezeAll to the prefractured crate.
void Configure(Fracture& fracture, const FractureTuning& t, Material* inside) {
    fracture.triggerOptions->minimumCollisionForce = t.minimumCollisionForce;
    fracture.fractureOptions->fragmentCount = t.fragmentCount;
    fracture.fractureOptions->detectFloatingFragments = t.detectFloatingFragments;
    fracture.fractureOptions->asynchronous = t.asynchronous;
    fracture.fractureOptions->insideMaterial = inside;
    fracture.refractureOptions->enableRefracturing = t.enableRefracturing;
    fracture.refractureOptions->maxRefractureCount = t.maxRefractureCount;
}

// A prop that breaks at run time: mesh, collider and body on the root, and a Fracture.
void BuildFractureProp(SceneObject& root, const std::string& prop, MeshData mesh, const FractureTuning& t,
                       bool hullCollider) {
    engine::Mesh& built = AddMesh(root, prop, std::move(mesh), PropMaterial(prop + "Surface"));
    // The barrel asks for a convex hull, which follows its sides where a box would have empty
    // corners. The box of the fence also fills the gaps between its posts and rails.
    if (hullCollider) {
        auto& hull = root.AddComponent<engine::MeshCollider>();
        hull.SetConvex(true);
        hull.SetSharedMesh(&built);
    } else {
        AddBoxCollider(root, built);
    }
    AddBody(root, t.mass);
    Configure(root.AddComponent<Fracture>(), t, PropMaterial(prop + "Inside"));
}

// Shared by both crates; a size without exactly three numbers becomes a cube of one metre.
Vector3 CrateSize(const CrateTuning& t) { return ToVector3(t.size, Vector3::One, "crate size"); }

}  // namespace

Material* PropMaterial(std::string_view name) {
    // The name is given without its folder, and the nullptr of a failed lookup is passed on after
    // the error is logged, so the builders carry on without that material.
    Material* material = engine::Resources::Load<Material>(std::string(kMaterialFolder) + std::string(name));
    if (!material) engine::Log::Error("Destruction content: no material named " + std::string(name));
    return material;
}

void BuildCrate(SceneObject& root) {
    const CrateTuning t = PropTuning().crate;
    BuildFractureProp(root, "Crate", CrateMesh(CrateSize(t)), t.fracture, false);
}

void BuildBarrel(SceneObject& root) {
    const BarrelTuning t = PropTuning().barrel;
    BuildFractureProp(root, "Barrel", BarrelMesh(t.radius, t.height, t.sides), t.fracture, true);
}

void BuildFence(SceneObject& root) {
    const FenceTuning t = PropTuning().fence;
    BuildFractureProp(root, "Fence", FenceMesh(t), t.fracture, false);
}

void BuildPrefracturedCrate(SceneObject& root) {
    const CrateTuning t = PropTuning().prefracturedCrate;
    // Mesh, collider, body and Prefracture all go on this child; the root gets no component of its
    // own here.
    SceneObject& crate = SceneObject::Create("Crate", root);
    engine::Mesh& mesh = AddMesh(crate, "PrefracturedCrate", CrateMesh(CrateSize(t)), PropMaterial("PrefracturedSurface"));
    AddBoxCollider(crate, mesh);
    AddBody(crate, t.fracture.mass);
    auto& prefracture = crate.AddComponent<Prefracture>();
    // The options must be filled in before the cut at the end of this function, which would
    // otherwise work with the component's defaults. The tuning's asynchronous and refracturing
    // values are not used for this prop.
    prefracture.triggerOptions->minimumCollisionForce = t.fracture.minimumCollisionForce;
    prefracture.fractureOptions->fragmentCount = t.fracture.fragmentCount;
    prefracture.fractureOptions->detectFloatingFragments = t.fracture.detectFloatingFragments;
    prefracture.fractureOptions->insideMaterial = PropMaterial("PrefracturedInside");
    prefracture.prefractureOptions->unfreezeAll = t.fracture.unfreezeAll;
    // Building the template is this prop's authoring: the fragments are cut here, once, and
    // every placed copy starts with them frozen.
    prefracture.ComputeFractureWhileAuthoring();
}

void BuildSliceBlock(SceneObject& root) {
    const SliceTuning t = PropTuning().slice;
    const Vector3 size = ToVector3(t.blockSize, Vector3(0.6f, 0.6f, 0.6f), "slice block size");
    // Needs the highlight material rather than a plain "Lit" one, since only that one is given the
    // cut plane's normal and origin.
    engine::Mesh& mesh = AddMesh(root, "SliceBlock", CrateMesh(size), PropMaterial("HighlightSlice"));
    AddBoxCollider(root, mesh);
    AddBody(root, t.blockMass);
    auto& slice = root.AddComponent<Slice>();
    slice.sliceOptions->enableReslicing = t.enableReslicing;
    slice.sliceOptions->maxResliceCount = t.maxResliceCount;
    slice.sliceOptions->insideMaterial = PropMaterial("SliceInside");
}

void BuildPlaneSlicer(SceneObject& root) {
    const SliceTuning t = PropTuning().slice;
    // Read as x = width, y = thickness and z = reach, in the slicer's own axes.
    const Vector3 sheet = ToVector3(t.sheetSize, Vector3(2.0f, 0.02f, 2.0f), "slicer sheet size");
    // The sheet is centred on the slicer (its plane through the slicer's position); the
    // trigger reaches as far forward as the cut does, so what it would cut is highlighted.
    AddMesh(root, "SlicerSheet", BoxesMesh({Vector3::Zero}, {sheet}), PropMaterial("SlicerSheet"));
    auto& reach = root.AddComponent<engine::BoxCollider>();
    // A trigger reports what enters it without pushing it away, so the slicer can pass over a
    // block.
    reach.SetTrigger(true);
    reach.SetCenter(Vector3(0.0f, 0.0f, 0.5f * sheet.z));
    // With the default reach of 2 the centre is z = 1 and the length 4, so the trigger runs from
    // -1, the sheet's back edge, to 3. Changing the centre or the size alone would shift that back
    // edge.
    reach.SetSize(Vector3(sheet.x, sheet.y, 2.0f * sheet.z));
    root.AddComponent<PlaneSlicer>().RotationSensitivity = t.rotationSensitivity;
}

void BuildChunkDebris(SceneObject& root) {
    // Centred on the object instead of standing on the ground, because it appears at a break
    // point; it has no collider or body.
    AddMesh(root, "ChunkDebris", BoxesMesh({Vector3::Zero}, {Vector3(0.15f, 0.15f, 0.15f)}), PropMaterial("Debris"));
    root.AddComponent<Despawn>().seconds = 1.0f;
}

void RegisterPropTemplates() {
    // The tuning is passed as a function, so each colour is looked up only when its material is
    // made.
    RegisterFractureMaterials("Crate", [] { return PropTuning().crate.fracture; }, "crate");
    RegisterFractureMaterials("Barrel", [] { return PropTuning().barrel.fracture; }, "barrel");
    RegisterFractureMaterials("Fence", [] { return PropTuning().fence.fracture; }, "wood");
    // The prefix is "Prefractured", not the template's name; BuildPrefracturedCrate asks for
    // PrefracturedSurface and PrefracturedInside.
    RegisterFractureMaterials("Prefractured", [] { return PropTuning().prefracturedCrate.fracture; }, "crate");
    RegisterMaterial("Wall", [] { return ToColor(PropTuning().chunkWall.color, "chunk wall color"); }, "bricks");
    RegisterMaterial("SliceInside", [] { return engine::Color(0.95f, 0.85f, 0.3f); });
    // The fourth number is alpha; the other fixed colours here leave it out.
    RegisterMaterial("SlicerSheet", [] { return engine::Color(0.3f, 0.8f, 1.0f, 0.35f); });
    RegisterMaterial("Debris", [] { return engine::Color(0.55f, 0.52f, 0.48f); });
    RegisterMaterial("Ground", [] { return engine::Color(0.32f, 0.4f, 0.3f); });
    RegisterMaterial("Ram", [] { return engine::Color(0.8f, 0.2f, 0.15f); });
    // Registered by hand because RegisterMaterial sets just a colour and a texture, while this
    // shader also needs its two plane vectors.
    engine::Resources::RegisterAsset(std::string(kMaterialFolder) + "HighlightSlice", []() -> std::unique_ptr<engine::Object> {
        // The highlight shader draws the cut line where its plane crosses the surface; the
        // plane starts out of reach, until a plane slicer comes near.
        auto material = std::make_unique<Material>("HighlightSlice", "HighlightSlice");
        material->SetColor(Material::kColor, engine::Color(0.35f, 0.6f, 0.9f));
        material->SetVector(PlaneSlicer::kCutPlaneNormal, engine::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
        material->SetVector(PlaneSlicer::kCutPlaneOrigin,
                            engine::Vector4(engine::Vector3::PositiveInfinity, 0.0f));
        return material;
    });

    // The builders are handed over, not called here. Registering them after the materials means
    // every name they look up is already known whenever they run.
    engine::Resources::RegisterTemplate(std::string(kCratePath), BuildCrate);
    engine::Resources::RegisterTemplate(std::string(kBarrelPath), BuildBarrel);
    engine::Resources::RegisterTemplate(std::string(kFencePath), BuildFence);
    engine::Resources::RegisterTemplate(std::string(kPrefracturedCratePath), BuildPrefracturedCrate);
    engine::Resources::RegisterTemplate(std::string(kChunkWallPath), BuildChunkWall);
    engine::Resources::RegisterTemplate(std::string(kSliceBlockPath), BuildSliceBlock);
    engine::Resources::RegisterTemplate(std::string(kPlaneSlicerPath), BuildPlaneSlicer);
    engine::Resources::RegisterTemplate(std::string(kChunkDebrisPath), BuildChunkDebris);
}

}  // namespace content
