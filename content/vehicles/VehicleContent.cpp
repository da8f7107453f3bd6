/*
 * Turns the shipped vehicle list into buildable vehicles. ShippedVehicles reads and checks the
 * list; RegisterVehicleContent loads each tuning and registers a template that, when built, runs
 * BuildVehicle and then the added parts. BuildVehicle lets the vehicle package build into the root
 * first, then hangs body, wheels, shadow and sound on it, with one VehiclePaint tying body and
 * rims together. BuildVehicleDisplay takes a separate path from the same list to a model without
 * physics.
 */
#include "content/vehicles/VehicleContent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/vehicles/VehicleLook.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/json/DataAsset.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "racingkit/menu/VehiclePaint.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleTuning.h"
#include "vehicle/sound/VehicleSound.h"

namespace content {

using engine::Color;
using engine::SceneObject;

namespace {

struct VehicleList {
    std::vector<ShippedVehicle> vehicles;

    template <class V>
    void Fields(V& v) {
        v("vehicles", vehicles);
    }
};

// A static inside the function exists from its first use, so parts can be added during start-up in
// any order. The map sorts by name, so parts run in name order, not in the order they were added.
std::map<std::string, VehiclePart>& Parts() {
    static std::map<std::string, VehiclePart> parts;
    return parts;
}

template <class T>
T& MakeAsset(const std::string& name) {
    return engine::Engine::Current().Assets().Create<T>(name);
}

/// The body from the tuning's look, painted through material 0 (the paint VehiclePaint
/// colours), its fixed colours and lamps through the shared materials.
racingkit::VehiclePaint& AddBody(SceneObject& root, const std::string& tuningName, const vehicle::VehicleTuning& t,
                                 Color colour) {
    // A material of its own, apart from the shared trim and lamp materials, so that recolouring
    // the paint leaves those alone.
    auto& material = MakeAsset<engine::Material>(root.Name() + " Paint");
    material.SetColor(engine::Material::kColor, colour);
    root.AddComponent<engine::MeshFilter>().SetSharedMesh(&VehicleBodyMesh(tuningName, t));
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    // The order follows the submeshes BuildBody makes: 0 paint, 1 fixed colours, 2 lamps.
    renderer.SetSharedMaterials({&material, &VehicleTrimMaterial(), &VehicleLampMaterial()});
    auto& paint = root.AddComponent<racingkit::VehiclePaint>();
    paint.body = &renderer;
    paint.rimStyles = kRimStyles;
    return paint;
}

/// The tyre and rim sets on each wheel's "Visual" child, which the wheel turns and spins.
void AddWheels(SceneObject& root, const std::string& tuningName, const vehicle::VehicleTuning& t,
               racingkit::VehiclePaint& paint) {
    const VehicleLook look = LoadVehicleLook(tuningName, t);
    for (const vehicle::WheelTuning& w : t.wheels) {
        SceneObject* visual = root.Find(w.name + "/Visual");
        if (!visual) continue;
        // A look without a tyre width gets three quarters of the radius: 0.4 gives 0.3.
        const float width = look.tyreWidth > 0.0f ? look.tyreWidth : w.radius * 0.75f;
        for (SceneObject* rim : DressWheel(*visual, w.radius, width)) paint.rims.emplace_back(rim);
    }
}

/// A soft shadow under the body: as wide and long as the chassis, a little beyond it.
void AddShadow(SceneObject& root, const vehicle::VehicleTuning& t) {
    float width = 1.0f, length = 1.0f;
    for (const auto& box : t.chassis)
        if (box.size.size() == 3) {
            width = std::max(width, box.size[0]);
            // The shadow is centred on the root, so a box off centre counts on both sides: centre
            // z 0.5 and length 3 give 0.5 * 2 + 3 = 4, which reaches z = 2.
            length = std::max(length, std::fabs(box.center.size() == 3 ? box.center[2] : 0.0f) * 2.0f + box.size[2]);
        }
    auto& shadow = root.AddComponent<engine::BlobShadow>();
    shadow.SetSize({width + 0.5f, length + 0.6f});
    shadow.SetOpacity(0.6f);
}

bool BuildVehicle(SceneObject& root, const std::string& tuningName, const vehicle::VehicleTuning& tuning,
                  Color colour, const std::string& tag) {
    // Must come first: AddWheels looks up the wheel children by name under the root this fills.
    if (!vehicle::VehicleBuilder::BuildInto(root, tuning)) return false;
    // Every collider of the vehicle is on the root, so the root's tag is theirs too.
    root.SetTag(tag);
    racingkit::VehiclePaint& paint = AddBody(root, tuningName, tuning, colour);
    AddWheels(root, tuningName, tuning, paint);
    AddShadow(root, tuning);
    vehicle::AddVehicleSound(root);
    return true;
}

}  // namespace

std::optional<Color> ColourFromNumbers(const std::vector<float>& c) {
    if (c.size() != 3 && c.size() != 4) return std::nullopt;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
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
        // Checks run in order and the first failure names the problem. A name is taken once it
        // passes its own check, so a later entry with that name is refused even if the first one
        // falls on its tuning or colour.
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
        // ShippedVehicles kept only entries whose colour converts, so the optional holds a value.
        const Color colour = *ColourFromNumbers(v.colour);
        // The template can run after this loop has ended, so it holds its own copies of the tuning
        // name, tuning and colour.
        engine::Resources::RegisterTemplate(kPlayerVehicleFolder + v.name, [name = v.tuning, t = *tuning,
                                                                            colour](SceneObject& root) {
            if (!BuildVehicle(root, name, t, colour, kPlayerTag)) return;
            // Parts are read when the template is built, not when it is registered, so one added
            // in between still joins.
            for (const auto& [name, part] : Parts()) part(root);
        });
    }
}

void AddPlayerVehiclePart(std::string name, VehiclePart part) {
    // An empty function removes the part of that name.
    if (part)
        Parts()[std::move(name)] = std::move(part);
    else
        Parts().erase(name);
}

bool MakeVehicleTemplate(SceneObject& root, const std::string& tuning, Color colour, const std::string& tag) {
    const auto t = vehicle::VehicleTuning::Load(tuning);
    return t && BuildVehicle(root, tuning, *t, colour, tag);
}

racingkit::VehiclePaint* BuildVehicleDisplay(SceneObject& parent, const std::string& resourceName) {
    for (const ShippedVehicle& v : ShippedVehicles()) {
        if (v.name != resourceName) continue;
        const auto tuning = vehicle::VehicleTuning::Load(v.tuning);
        // Checked before anything is created, so a failing tuning leaves no stray object under the
        // parent.
        if (!tuning) return nullptr;
        SceneObject& display = SceneObject::Create("Display " + resourceName, parent);
        engine::Renderer* body = nullptr;
        std::vector<SceneObject*> rims;
        BuildVehicleModel(display, v.tuning, *tuning, &body, rims);
        auto& material = MakeAsset<engine::Material>(display.Name() + " Paint");
        material.SetColor(engine::Material::kColor, *ColourFromNumbers(v.colour));
        if (body) body->SetSharedMaterials({&material, &VehicleTrimMaterial(), &VehicleLampMaterial()});
        auto& paint = display.AddComponent<racingkit::VehiclePaint>();
        paint.body = body;
        paint.rimStyles = kRimStyles;
        for (SceneObject* rim : rims) paint.rims.emplace_back(rim);
        return &paint;
    }
    return nullptr;
}

}  // namespace content
