/*
 * Hands the resource registry one factory per path, so meshes, textures and materials are
 * described here but built when their path is loaded. The material factories load their texture by
 * path in turn, which chains the two without building either at registration. The car's mesh and
 * paint both start from CarBodyLayout() at its default size; that shared layout is what makes the
 * painted faces fit the mesh.
 */
#include "content/demo/DemoAssets.h"

#include <memory>
#include <string>

#include "content/demo/CarModel.h"
#include "content/demo/DemoTextures.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"

namespace content {

namespace {

std::unique_ptr<engine::Material> TexturedMaterial(std::string name, std::string_view texturePath) {
    auto material = std::make_unique<engine::Material>(std::move(name));
    // Runs inside a material's factory, so the texture path must be registered by the time the
    // material is first loaded.
    material->SetMainTexture(engine::Resources::Load<engine::Texture>(texturePath));
    return material;
}

}  // namespace

void RegisterDemoAssets() {
    using engine::Resources;
    // The first path registered stands for the whole set: a second call returns here and registers
    // nothing again.
    if (Resources::IsRegistered(kCarBodyMeshPath)) return;
    Resources::RegisterAsset(std::string(kCarBodyMeshPath),
                             [] { return std::make_unique<engine::Mesh>("CarBody", CarBodyMesh(CarBodyLayout())); });
    Resources::RegisterAsset(std::string(kCarPaintPath), [] { return CarPaintTexture(CarBodyLayout()); });
    Resources::RegisterAsset(std::string(kCarMaterialPath), [] { return TexturedMaterial("Car", kCarPaintPath); });
    Resources::RegisterAsset(std::string(kWheelMeshPath), [] {
        return std::make_unique<engine::Mesh>("Wheel", engine::procedural::Wheel(kWheelRadius, kWheelWidth));
    });
    Resources::RegisterAsset(std::string(kBloodSplatPath), [] { return BloodSplatTexture(); });
    Resources::RegisterAsset(std::string(kBrushPath), [] { return BrushTexture(); });
    Resources::RegisterAsset("Demo/RoadTexture", [] { return engine::procedural::RoadTexture(256); });
    Resources::RegisterAsset("Demo/GroundTexture", [] { return engine::procedural::GroundTexture(256); });
    Resources::RegisterAsset(std::string(kRoadMaterialPath),
                             [] { return TexturedMaterial("Road", "Demo/RoadTexture"); });
    Resources::RegisterAsset(std::string(kGroundMaterialPath),
                             [] { return TexturedMaterial("Ground", "Demo/GroundTexture"); });
    Resources::RegisterAsset(std::string(kPlainMaterialPath),
                             [] { return std::make_unique<engine::Material>("Plain"); });
}

}  // namespace content
