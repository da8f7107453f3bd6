#include "content/vehicles/VehicleContent.h"

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/json/DataAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "racingkit/menu/VehiclePaint.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleTuning.h"
#include "vehicle/sound/VehicleSound.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

struct VehicleList {
    std::vector<ShippedVehicle> vehicles;

    template <class V>
    void Fields(V& v) {
        v("vehicles", vehicles);
    }
};

std::map<std::string, VehiclePart>& Parts() {
    static std::map<std::string, VehiclePart> parts;
    return parts;
}

Vector3 Vec(const std::vector<float>& v) { return v.size() == 3 ? Vector3(v[0], v[1], v[2]) : Vector3(); }

template <class T>
T& MakeAsset(const std::string& name) {
    return engine::Engine::Current().Assets().Create<T>(name);
}

/// The body: the chassis boxes, the first in white (the paint tints it), the others as the
/// cabin in a glassy grey; drawn through one material the paint colours.
void AddBody(SceneObject& root, const vehicle::VehicleTuning& t, Color colour) {
    engine::procedural::MeshBuilder body;
    for (size_t i = 0; i < t.chassis.size(); ++i)
        body.Box(Vec(t.chassis[i].size), i == 0 ? Color::White : Color(0.72f, 0.78f, 0.84f, 1.0f),
                 Vec(t.chassis[i].center));
    auto& mesh = engine::Engine::Current().Assets().Create<engine::Mesh>(root.Name() + " Body", body.Build());
    auto& material = MakeAsset<engine::Material>(root.Name() + " Paint");
    material.SetColor(engine::Material::kColor, colour);
    root.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(&material);
    root.AddComponent<racingkit::VehiclePaint>().body = &renderer;
}

/// A wheel mesh on each wheel's "Visual" child, which the wheel turns and spins.
void AddWheels(SceneObject& root, const vehicle::VehicleTuning& t) {
    for (const vehicle::WheelTuning& w : t.wheels) {
        SceneObject* visual = root.Find(w.name + "/Visual");
        if (!visual) continue;
        auto& mesh = engine::Engine::Current().Assets().Create<engine::Mesh>(
            root.Name() + " " + w.name, engine::procedural::Wheel(w.radius, w.radius * 0.75f));
        visual->AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
        visual->AddComponent<engine::MeshRenderer>();
    }
}

bool BuildVehicle(SceneObject& root, const vehicle::VehicleTuning& tuning, Color colour, const std::string& tag) {
    if (!vehicle::VehicleBuilder::BuildInto(root, tuning)) return false;
    // Every collider of the vehicle is on the root, so the root's tag is theirs too.
    root.SetTag(tag);
    AddBody(root, tuning, colour);
    AddWheels(root, tuning);
    vehicle::AddVehicleSound(root);
    return true;
}

}  // namespace

std::optional<Color> ColourFromNumbers(const std::vector<float>& c) {
    if (c.size() != 3 && c.size() != 4) return std::nullopt;
    for (float x : c)
        if (!(x >= 0.0f && x <= 1.0f)) return std::nullopt;
    return Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

std::vector<ShippedVehicle> ShippedVehicles() {
    const auto list = engine::DataAssets::Load<VehicleList>("menu/PlayerVehicles");
    if (!list) {
        engine::Log::Error(std::string("No usable vehicle list ") + kPlayerVehiclesFile + ": no vehicles ship");
        return {};
    }
    std::vector<ShippedVehicle> kept;
    std::set<std::string> names;
    for (size_t i = 0; i < list->vehicles.size(); ++i) {
        const ShippedVehicle& v = list->vehicles[i];
        std::string problem;
        if (v.name.empty())
            problem = "no name";
        else if (!names.insert(v.name).second)
            problem = "the name is used twice";
        else if (v.tuning.empty())
            problem = "no tuning";
        else if (!ColourFromNumbers(v.colour))
            problem = "colour needs 3 or 4 numbers from 0 to 1";
        if (!problem.empty()) {
            engine::Log::Error(engine::Format("{0}: vehicles[{1}] \"{2}\" refused: {3}",
                                              std::string(kPlayerVehiclesFile), static_cast<int>(i), v.name, problem));
            continue;
        }
        kept.push_back(v);
    }
    return kept;
}

void RegisterVehicleContent() {
    for (const ShippedVehicle& v : ShippedVehicles()) {
        auto tuning = vehicle::VehicleTuning::Load(v.tuning);
        if (!tuning) {
            engine::Log::Error(std::string(kPlayerVehiclesFile) + ": vehicle \"" + v.name +
                               "\" has no usable tuning \"" + v.tuning + "\"");
            continue;
        }
        const Color colour = *ColourFromNumbers(v.colour);
        engine::Resources::RegisterTemplate(kPlayerVehicleFolder + v.name, [t = *tuning, colour](SceneObject& root) {
            if (!BuildVehicle(root, t, colour, kPlayerTag)) return;
            for (const auto& [name, part] : Parts()) part(root);
        });
    }
}

void AddPlayerVehiclePart(std::string name, VehiclePart part) {
    if (part)
        Parts()[std::move(name)] = std::move(part);
    else
        Parts().erase(name);
}

bool MakeVehicleTemplate(SceneObject& root, const std::string& tuning, Color colour, const std::string& tag) {
    const auto t = vehicle::VehicleTuning::Load(tuning);
    return t && BuildVehicle(root, *t, colour, tag);
}

}  // namespace content
