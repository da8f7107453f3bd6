#pragma once
// The vehicles the game ships, as templates by resource path: "PlayerVehicles/" + name for
// every entry of content/data/menu/PlayerVehicles.json (the garage's vehicles and the Mode 11
// roster). Each is built from its tuning asset with the vehicle package's builder, tagged
// "Player" (the root, which carries every collider), named after its resource name, painted
// (a VehiclePaint on the body, so the garage's colours and rims apply) and drawn (the low-poly
// body of its tuning's look and four or more wheels with rim sets: VehicleLook.h). Parts
// later layers add to every player vehicle (the driving input, the mode sensors) join
// through AddPlayerVehiclePart.
//
// Robot templates for the stage (scene-referenced, not by path) are built the same way by
// MakeVehicleTemplate, tagged as the caller asks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace racingkit {
class VehiclePaint;
}

namespace content {

/// One vehicle of the list: its resource name, tuning asset and body colour.
struct ShippedVehicle {
    std::string name;
    std::string tuning;
    std::vector<float> colour;  ///< [r, g, b] or [r, g, b, a], each 0 … 1

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("tuning", tuning);
        v("colour", colour);
    }
};

/// The vehicle list file, relative to the content folder.
inline constexpr const char* kPlayerVehiclesFile = "data/menu/PlayerVehicles.json";
/// Resource folder of the player vehicle templates.
inline constexpr const char* kPlayerVehicleFolder = "PlayerVehicles/";
/// The tag of the player's vehicle.
inline constexpr const char* kPlayerTag = "Player";

/// The vehicles of the list that pass their checks (each refused entry logged with the file
/// and entry); empty when the file is missing or malformed (logged).
std::vector<ShippedVehicle> ShippedVehicles();
/// Registers "PlayerVehicles/<name>" for every shipped vehicle. Idempotent.
void RegisterVehicleContent();

/// Something every player vehicle template gets, after the vehicle itself is built.
using VehiclePart = std::function<void(engine::SceneObject& root)>;
/// Adds `part` under `name` (the same name replaces it) to the templates built from now on.
/// Program wiring: kept across process-state resets.
void AddPlayerVehiclePart(std::string name, VehiclePart part);

/// A colour from designer data: [r, g, b] or [r, g, b, a], each 0 … 1; nothing otherwise.
std::optional<engine::Color> ColourFromNumbers(const std::vector<float>& c);

/// Builds a vehicle from the tuning asset `tuning` into `root` (a template root), with its
/// paint, body and wheel meshes, tagged `tag`; false (logged) for a tuning that fails.
bool MakeVehicleTemplate(engine::SceneObject& root, const std::string& tuning, engine::Color colour,
                         const std::string& tag);

/// A model of the shipped vehicle `resourceName` without physics, standing on y = 0 under
/// `parent` (the garage's stand), painted in its colour and with its rim sets; its paint, or
/// nullptr (nothing built) when no shipped vehicle has that name or its tuning fails.
racingkit::VehiclePaint* BuildVehicleDisplay(engine::SceneObject& parent, const std::string& resourceName);

}  // namespace content
