/*
 * Assembles a vehicle's components and wheel objects from a tuning. The different ways in all end
 * in BuildInto: CreateFromAsset loads a tuning for Create, which makes and poses an inactive root
 * and has it filled, while RegisterTemplate stores a copy of the tuning in a callback that fills a
 * root later. The tuning is validated before parts are added. The root stays inactive during the
 * build because VehicleBody looks for its wheels, engine and transmission when it is enabled.
 */
#include "vehicle/VehicleBuilder.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/FlipControl.h"
#include "vehicle/Gearbox.h"
#include "vehicle/PropertyToggle.h"
#include "vehicle/StuntDetector.h"
#include "vehicle/VariableTransmission.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/Wheel.h"

namespace vehicle {

namespace {

using engine::Vector3;

// Needs at least three values, because operator[] does not check the range.
Vector3 Vec(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }

// The values are matched by position, so their order here has to follow that of
// WheelFrictionCurve.
engine::WheelFrictionCurve Curve(const FrictionCurveTuning& c) {
    return {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffness};
}

// Gathers all problems into one log entry, separated by "; ", so a tuning can be corrected in one
// go.
bool Check(const VehicleTuning& tuning) {
    const std::vector<std::string> problems = tuning.Validate();
    if (problems.empty()) return true;
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
    engine::Log::Error("VehicleBuilder: tuning \"" + tuning.name + "\" refused: " + all);
    return false;
}

void AddWheel(engine::SceneObject& root, const VehicleTuning& t, const WheelTuning& wt) {
    engine::SceneObject& child = engine::SceneObject::Create(wt.name, root);
    child.GetTransform().SetLocalPosition(Vec(wt.position));
    Wheel& w = child.AddComponent<Wheel>();
    w.radius = wt.radius;
    w.mass = wt.mass;
    w.suspension = {t.suspension.travel, t.suspension.spring, t.suspension.damper};
    w.forwardFriction = Curve(t.grip.forward);
    w.sidewaysFriction = Curve(t.grip.sideways);
    w.rollInfluence = t.grip.rollInfluence;
    w.steer = wt.steer;
    w.drive = wt.drive;
    w.handbrake = wt.handbrake;
    w.axle = wt.axle;
    // The axle number is the index into antiRoll and has to lie within it. Both wheels of an axle
    // receive the same value, and VehicleBody reads it from the left one.
    w.antiRoll = t.antiRoll[static_cast<size_t>(wt.axle)];
    // Where a renderer puts the wheel mesh; the body moves and turns it.
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", child);
    // Starts fully extended, at y = -0.3 for a travel of 0.3; VehicleBody::OnLateUpdate then
    // replaces this with the current suspension length.
    visual.GetTransform().SetLocalPosition({0.0f, -t.suspension.travel, 0.0f});
}

void AddDrivetrain(engine::SceneObject& root, const VehicleTuning& t) {
    VehicleEngine& motor = root.AddComponent<VehicleEngine>();
    motor.torqueCurve = t.engine.torqueCurve;
    motor.idleRpm = t.engine.idleRpm;
    motor.redlineRpm = t.engine.redlineRpm;
    motor.engineBrakeTorque = t.engine.engineBrakeTorque;
    motor.maxBoost = t.engine.maxBoost;
    motor.boostAcceleration = t.engine.boostAcceleration;
    const TransmissionTuning& tr = t.transmission;
    // Only the exact text "gearbox" selects the Gearbox; any other type that passed validation
    // gets the VariableTransmission.
    if (tr.type == "gearbox") {
        Gearbox& box = root.AddComponent<Gearbox>();
        box.gears = tr.gears;
        box.reverseRatio = tr.reverseRatio;
        box.finalDrive = tr.finalDrive;
        box.upshiftRpm = tr.upshiftRpm;
        box.downshiftRpm = tr.downshiftRpm;
        box.shiftTime = tr.shiftTime;
    } else {
        VariableTransmission& cvt = root.AddComponent<VariableTransmission>();
        cvt.minRatio = tr.minRatio;
        cvt.maxRatio = tr.maxRatio;
        cvt.reverseRatio = tr.reverseRatio;
        cvt.finalDrive = tr.finalDrive;
        cvt.targetRpm = tr.targetRpm;
    }
}

}  // namespace

bool VehicleBuilder::BuildInto(engine::SceneObject& root, const VehicleTuning& t) {
    if (!Check(t)) return false;
    // Built inactive, so that every part exists before the first one wakes up.
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);

    engine::Rigidbody& rb = root.AddComponent<engine::Rigidbody>();
    rb.SetMass(t.mass);
    for (const ChassisBoxTuning& box : t.chassis) {
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetCenter(Vec(box.center));
        collider.SetSize(Vec(box.size));
    }
    for (const WheelTuning& w : t.wheels) AddWheel(root, t, w);

    // Fields not assigned below, such as steeringMode, tractionControl, steeringLimitG and
    // brakeIsReverse, keep the defaults from VehicleBody.h.
    VehicleBody& body = root.AddComponent<VehicleBody>();
    body.maxSteerAngle = t.steering.maxAngle;
    body.highSpeedSteerAngle = t.steering.highSpeedAngle;
    body.topSpeed = t.topSpeed;
    body.reverseTopSpeed = t.reverseTopSpeed;
    body.brakeTorque = t.brakes.torque;
    body.frontBrakeBias = t.brakes.frontBias;
    body.handbrakeTorque = t.brakes.handbrakeTorque;
    body.dragCoefficient = t.dragCoefficient;
    body.downforce = t.downforce;
    body.centerOfMass = Vec(t.centerOfMass);
    body.overrideCenterOfMass = true;
    // Added after the body, which works only because the root is inactive: VehicleBody takes its
    // engine and transmission handles when it is enabled.
    AddDrivetrain(root, t);
    root.AddComponent<VehicleAssist>();
    root.AddComponent<FlipControl>();
    root.AddComponent<StuntDetector>();
    root.AddComponent<PropertyToggle>();

    // Restores the earlier state instead of forcing the root active, so a root that came in
    // inactive stays that way and its owner decides when it wakes.
    root.SetActive(wasActive);
    return true;
}

engine::SceneObject* VehicleBuilder::Create(const VehicleTuning& tuning, Vector3 position, engine::Quaternion rotation,
                                            engine::SceneObject* parent) {
    // Checked before the root is made, so a refused tuning leaves no empty object in the scene.
    if (!Check(tuning)) return nullptr;
    engine::SceneObject& root =
        parent ? engine::SceneObject::Create(tuning.name, *parent) : engine::SceneObject::Create(tuning.name);
    // Inactive before it is posed and filled, so the parts first wake at the final pose and not at
    // the origin.
    root.SetActive(false);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    // The result can be ignored: the same tuning has just passed the same check.
    BuildInto(root, tuning);
    root.SetActive(true);
    return &root;
}

engine::SceneObject* VehicleBuilder::CreateFromAsset(std::string_view tuningName, Vector3 position,
                                                     engine::Quaternion rotation, engine::SceneObject* parent) {
    const auto tuning = VehicleTuning::Load(tuningName);
    return tuning ? Create(*tuning, position, rotation, parent) : nullptr;
}

bool VehicleBuilder::RegisterTemplate(std::string resourcePath, std::string_view tuningName) {
    const auto tuning = VehicleTuning::Load(tuningName);
    if (!tuning) return false;
    // The callback owns a copy of the tuning, since the local one is gone by the time a template
    // is built. Later edits to the asset therefore do not reach a template that is already
    // registered.
    engine::Resources::RegisterTemplate(std::move(resourcePath),
                                        [t = *tuning](engine::SceneObject& root) { BuildInto(root, t); });
    return true;
}

}  // namespace vehicle
