#pragma once
// Builds a drivable vehicle from a tuning: on the root object a Rigidbody (the tuning's mass
// and centre of mass), the chassis' box colliders (the first box on the root itself, the
// others too, as one compound), VehicleBody, VehicleEngine, a Gearbox or a
// VariableTransmission, VehicleAssist, FlipControl, StuntDetector and PropertyToggle; and
// for each wheel a child object (the tuning's name, at the top of its travel) with a Wheel
// and its "Visual" child for the wheel mesh. Anti-roll bars join the two wheels of each axle
// that sit left and right.
//
// A tuning that fails its checks builds nothing (logged, with the file and field).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vehicle/VehicleTuning.h"

namespace vehicle {

class VehicleBuilder {
public:
    VehicleBuilder() = delete;

    /// Adds the vehicle's components and wheel children to `root` (an object without physics
    /// parts yet, in a scene or a template). False, with nothing added, for an invalid tuning.
    static bool BuildInto(engine::SceneObject& root, const VehicleTuning& tuning);

    /// A new vehicle root in the active scene (or under `parent`) at a world pose; nullptr
    /// for an invalid tuning.
    static engine::SceneObject* Create(const VehicleTuning& tuning, engine::Vector3 position,
                                       engine::Quaternion rotation = engine::Quaternion::Identity,
                                       engine::SceneObject* parent = nullptr);
    /// The same from the asset content/data/vehicles/<tuningName>.json.
    static engine::SceneObject* CreateFromAsset(std::string_view tuningName, engine::Vector3 position,
                                                engine::Quaternion rotation = engine::Quaternion::Identity,
                                                engine::SceneObject* parent = nullptr);

    /// Registers a template at `resourcePath` ("PlayerVehicles/SMOKE") built from the asset
    /// `tuningName`. The asset is read and checked now: false (logged) when it is invalid,
    /// and then nothing is registered.
    static bool RegisterTemplate(std::string resourcePath, std::string_view tuningName);
};

}  // namespace vehicle
