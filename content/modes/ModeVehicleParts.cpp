// What every player vehicle carries for Modes 10 and 11 (ModeContent.h): the car-selected
// notifier, the Mode 10 penalty sensor and the Mode 11 zombie sensor.

#include <algorithm>
#include <optional>

#include "content/modes/ModeBuilders.h"
#include "content/modes/ModeContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/modes/mode10/M10_MinusScoreCollider.h"
#include "game/modes/mode11/M11_CarSelectedThis.h"
#include "game/modes/mode11/M11_ColliderZombie.h"
#include "game/stage/ModeUI.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

struct Extent {
    Vector3 lo, hi;
};

/// The box around the boxes on the vehicle's root (its own frame), nothing without any.
std::optional<Extent> BodyExtent(const SceneObject& root) {
    std::optional<Extent> e;
    for (const engine::BoxCollider* box : root.GetComponents<engine::BoxCollider>()) {
        const Vector3 half = box->Size() * 0.5f;
        const Extent b{box->Center() - half, box->Center() + half};
        e = e ? Extent{Vector3::Min(e->lo, b.lo), Vector3::Max(e->hi, b.hi)} : b;
    }
    if (!e) engine::Log::Warning("The vehicle \"" + root.Name() + "\" has no box colliders: it carries no mode sensors");
    return e;
}

/// A child of the root with a trigger over `e`, `margin` wider on the four sides.
SceneObject& SensorChild(SceneObject& root, const std::string& name, Extent e, float margin) {
    SceneObject& sensor = SceneObject::Create(name, root);
    auto& trigger = sensor.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetCenter((e.lo + e.hi) * 0.5f);
    trigger.SetSize(e.hi - e.lo + Vector3(2.0f * margin, 0.0f, 2.0f * margin));
    return sensor;
}

void AddPenaltySensor(SceneObject& root) {
    if (const auto e = BodyExtent(root))
        SensorChild(root, "MinusScoreSensor", *e, kPenaltyMargin).AddComponent<M10_MinusScoreCollider>();
}

void AddZombieSensor(SceneObject& root) {
    auto e = BodyExtent(root);
    if (!e) return;
    e->lo.y = std::min(e->lo.y, kZombieSensorFloor);
    SceneObject& sensor = SensorChild(root, "ZombieSensor", *e, kZombieMargin);
    sensor.AddComponent<ModeUI>().showMode = GameContentModeEnum::Mode11;
    sensor.AddComponent<M11_ColliderZombie>();
}

}  // namespace

void RegisterModeVehicleParts() {
    AddPlayerVehiclePart("M11_CarSelectedThis", [](SceneObject& root) { root.AddComponent<M11_CarSelectedThis>(); });
    AddPlayerVehiclePart("M10_MinusScoreCollider", AddPenaltySensor);
    AddPlayerVehiclePart("M11_ColliderZombie", AddZombieSensor);
}

}  // namespace content
