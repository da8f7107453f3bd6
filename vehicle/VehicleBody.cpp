/*
 * Turns the stored driver inputs into a drive torque, brake torque and steering angle for each
 * wheel, and passes them to a raycast-wheel constraint that exists only while the component is
 * enabled. RefreshParts collects the wheels, engine and transmission and then builds the
 * constraint, so the wheels' indices and mounts belong to that one build. A fixed step runs the
 * pedals through the transmission, then the engine, splits the torque over the wheels, and adds
 * drag and downforce to the Rigidbody. The late update only copies wheel state to the visual
 * objects. Without a constraint the fixed step does nothing, drag included.
 */
#include "vehicle/VehicleBody.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleConstraint.h"
#include "vehicle/Transmission.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/Wheel.h"

namespace vehicle {

namespace {

using engine::Mathf;
using engine::Vector3;

// One rad/s is about 9.55 rpm, so a wheel turning at 100 rad/s reads as roughly 955 rpm.
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * Mathf::PI);

// Infinity becomes 0 as well, not the end of the range: SetAccel(+infinity) stores 0, not 1.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The wheel's object and every ancestor up to the vehicle root are active themselves.
bool ActiveUpTo(const engine::SceneObject& object, const engine::SceneObject& root) {
    // Stops at the root, so an inactive parent above the vehicle does not hide its wheels, while
    // an inactive root does.
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
        if (o == &root) return true;
    }
    // Ran past the topmost object without meeting the root, so the object is not part of this
    // vehicle.
    return false;
}

}  // namespace

// Every field is copied; handles into the copied tree point at the copies, and the copy
// builds its own raycast wheels when it is enabled.
VehicleBody::VehicleBody(const VehicleBody& other) = default;

VehicleBody::~VehicleBody() = default;

// ---- inputs ----

void VehicleBody::SetAccel(float v) { accel_ = Mathf::Clamp01(Finite(v)); }
void VehicleBody::SetBrake(float v) { brake_ = Mathf::Clamp01(Finite(v)); }
void VehicleBody::SetSteer(float v) { steer_ = Mathf::Clamp(Finite(v), -1.0f, 1.0f); }
void VehicleBody::SetEbrake(float v) { ebrake_ = Mathf::Clamp01(Finite(v)); }
void VehicleBody::SetBoost(bool v) { boost_ = v; }
void VehicleBody::SetRoll(float v) { roll_ = Mathf::Clamp(Finite(v), -1.0f, 1.0f); }
void VehicleBody::SetPitch(float v) { pitch_ = Mathf::Clamp(Finite(v), -1.0f, 1.0f); }
void VehicleBody::SetYaw(float v) { yaw_ = Mathf::Clamp(Finite(v), -1.0f, 1.0f); }

// ---- read-outs ----

engine::Rigidbody* VehicleBody::Body() const { return GetComponent<engine::Rigidbody>(); }
VehicleEngine* VehicleBody::GetEngine() const { return engine_.Get(); }
Transmission* VehicleBody::GetTransmission() const { return transmission_.Get(); }

Vector3 VehicleBody::LocalVelocity() const {
    engine::Rigidbody* rb = Body();
    return rb ? GetTransform().InverseTransformDirection(rb->Velocity()) : Vector3{};
}

Vector3 VehicleBody::Forward() const { return GetTransform().Forward(); }
Vector3 VehicleBody::Right() const { return GetTransform().Right(); }
Vector3 VehicleBody::Up() const { return GetTransform().Up(); }

float VehicleBody::Speed() const {
    engine::Rigidbody* rb = Body();
    return rb ? rb->Velocity().Magnitude() : 0.0f;
}

float VehicleBody::ForwardSpeed() const { return LocalVelocity().z; }

Vector3 VehicleBody::LocalAngularVelocity() const {
    engine::Rigidbody* rb = Body();
    return rb ? GetTransform().InverseTransformDirection(rb->AngularVelocity()) : Vector3{};
}

int VehicleBody::GroundedWheelCount() const { return Constraint() ? Constraint()->GroundedCount() : 0; }

// The dot product of the two up directions is the cosine of the tilt, and cos 60° is 0.5. A car on
// its side gives 0 and passes the test; one parked on a 30 degree slope gives about 0.87 and does
// not.
bool VehicleBody::RolledOver() const {
    // Tipped more than 60 degrees, not standing on two wheels, and nearly at rest (a car
    // flipping through the air is not rolled over).
    if (Vector3::Dot(Up(), VehicleGlobals::Up()) >= 0.5f || GroundedWheelCount() >= 2) return false;
    const engine::Rigidbody* rb = Body();
    return rb && rb->Velocity().Magnitude() < 3.0f && rb->AngularVelocity().Magnitude() < 2.0f;
}

// ---- resets ----

void VehicleBody::Teleport(Vector3 position, engine::Quaternion rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    ResetMotion();
}

// Wheel spin is held by the constraint and not by the Rigidbody, so it needs its own reset; while
// disabled there is none to clear. The driver inputs and reversing_ stay as they were.
void VehicleBody::ResetMotion() {
    if (engine::Rigidbody* rb = Body()) {
        rb->SetVelocity(Vector3::Zero);
        rb->SetAngularVelocity(Vector3::Zero);
    }
    if (Constraint()) Constraint()->ResetSpin();
}

// ---- parts ----

void VehicleBody::RefreshParts() {
    // Detach the old wheels before the list is emptied; otherwise a wheel that has left the
    // vehicle would keep pointing at this body.
    for (auto& w : wheels_)
        if (w) w->body_.value = nullptr;
    wheels_.clear();
    for (Wheel* w : Owner().GetComponentsInChildren<Wheel>(true))
        if (ActiveUpTo(w->Owner(), Owner())) wheels_.emplace_back(w);
    engine_ = Owner().GetComponentInChildren<VehicleEngine>(true);
    transmission_ = Owner().GetComponentInChildren<Transmission>(true);
    // While disabled only the handles are renewed. OnEnable calls this method again and builds the
    // constraint then.
    if (IsActiveAndEnabled()) BuildConstraint();
}

// The old constraint goes first, so a failed rebuild leaves none behind and OnFixedUpdate returns
// early instead of driving stale wheels.
void VehicleBody::BuildConstraint() {
    constraint_.value.reset();
    engine::Rigidbody* rb = Body();
    if (!rb) {
        engine::Log::Error("VehicleBody needs a Rigidbody on its object", Owner().Name());
        return;
    }
    auto constraint = std::make_unique<engine::VehicleConstraint>(*rb);
    const engine::Transform& root = GetTransform();
    for (auto& ref : wheels_) {
        Wheel& w = *ref;
        // The mount in the vehicle's frame, rotation and position only (scale kept out).
        const Vector3 mount =
            engine::Quaternion::Inverse(root.Rotation()) * (w.GetTransform().Position() - root.Position());
        w.mount_.value = mount;
        // The index ties the component to its wheel in this constraint: the anti-roll bars and
        // SetInput use it, and a rebuild assigns it again.
        w.index_.value = constraint->AddWheel(w.ToSettings(mount));
        w.body_.value = this;
        w.steerAngle_.value = 0;
    }
    // Anti-roll bars: per axle, the first wheel on the left with the first on the right.
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel& a = *wheels_[i];
        // The bar's stiffness is read from the left wheel only. Left is x < 0 and right is x > 0,
        // so a centred wheel at x = 0 gets no bar.
        if (a.antiRoll <= 0 || a.mount_.value.x >= 0) continue;
        for (size_t j = 0; j < wheels_.size(); ++j) {
            Wheel& b = *wheels_[j];
            if (b.axle == a.axle && b.mount_.value.x > 0) {
                constraint->SetAntiRoll(a.index_.value, b.index_.value, a.antiRoll);
                break;
            }
        }
    }
    // On the body itself, where it lasts through collider changes; a body already there is
    // left alone (rebuilding it would restart its contacts).
    if (overrideCenterOfMass && !(rb->HasCustomCenterOfMass() && rb->CenterOfMass() == centerOfMass))
        rb->SetCenterOfMass(centerOfMass);
    // Handed over last: until the wheels, bars and centre of mass are set, Constraint() returns
    // nullptr rather than a half-built object.
    constraint_.value = std::move(constraint);
}

void VehicleBody::OnEnable() { RefreshParts(); }

// The handles stay in wheels_, so WheelCount() still answers while disabled. A handle may have
// gone empty by now, hence the test before each use.
void VehicleBody::OnDisable() {
    for (auto& w : wheels_)
        if (w) w->body_.value = nullptr;
    constraint_.value.reset();
}

// ---- the step ----

float VehicleBody::DrivenWheelRpm(bool* grounded) const {
    float sum = 0;
    int count = 0;
    bool anyGrounded = false;
    for (const auto& ref : wheels_) {
        const Wheel* w = ref.Get();
        if (!w || (!w->drive && steeringMode != SteeringMode::Skid)) continue;
        sum += w->State().angularVelocity;
        anyGrounded = anyGrounded || w->State().grounded;
        ++count;
    }
    if (grounded) *grounded = anyGrounded;
    return count > 0 ? sum / static_cast<float>(count) * kRadPerSecToRpm : 0.0f;
}

void VehicleBody::OnFixedUpdate() {
    engine::VehicleConstraint* c = Constraint();
    if (!c) return;
    c->Refresh();
    DriveWheels(engine::Time::DeltaTime());
    ApplyAero();
}

void VehicleBody::DriveWheels(float dt) {
    engine::VehicleConstraint& c = *Constraint();
    const float forwardSpeed = ForwardSpeed();
    // Work on copies, so that holding the vehicle leaves the stored pedal inputs untouched and
    // they count again once it is released.
    float accel = accel_, brake = brake_, ebrake = ebrake_;
    bool boost = boost_;
    if (inputLocked) {
        accel = 0;
        brake = 1;
        ebrake = 1;
        boost = false;
    }
    Transmission* transmission = transmission_.Get();

    // Which way the pedals drive.
    if (brakeIsReverse && !inputLocked) {
        // The two tests overlap around standstill to keep the direction from flickering. With a
        // switch speed of 1 m/s, the brake selects reverse below 1 m/s forward and only with the
        // throttle released; the throttle selects forward once the vehicle rolls back slower than
        // 1 m/s. With both pedals released the last choice holds.
        if (reversing_ && accel > 0 && forwardSpeed > -reverseSwitchSpeed)
            reversing_ = false;
        else if (!reversing_ && brake > 0 && accel == 0 && forwardSpeed < reverseSwitchSpeed)
            reversing_ = true;
        if (transmission) transmission->SelectReverse(reversing_);
    } else {
        // Here the transmission decides the direction; without one, reversing_ is false and the
        // drive goes forward.
        reversing_ = transmission ? transmission->InReverse() : false;
    }
    float throttle = accel;
    float pedalBrake = brake;
    if (brakeIsReverse && reversing_ && !inputLocked) {
        // The pedals swap roles in reverse: brake 0.8 with accel 0 becomes throttle 0.8 with no
        // braking.
        throttle = brake;
        pedalBrake = accel;
    }

    // Skid steering asks the engine for whichever is larger, throttle or steering.
    const bool skid = steeringMode == SteeringMode::Skid;
    const float demand = skid ? std::max(throttle, std::fabs(steer_)) : throttle;

    bool drivenGrounded = false;
    const float wheelRpm = DrivenWheelRpm(&drivenGrounded);
    VehicleEngine* motor = engine_.Get();
    // The transmission runs before the engine. It therefore sees the engine speed left by the
    // previous step, while the ratios read below already include any change it makes now.
    if (transmission) {
        TransmissionInput in;
        in.engineRpm = motor ? motor->Rpm() : 0.0f;
        in.wheelRpm = wheelRpm;
        in.forwardSpeed = forwardSpeed;
        in.throttle = demand;
        if (motor) {
            in.idleRpm = motor->idleRpm;
            in.redlineRpm = motor->redlineRpm;
        }
        in.grounded = drivenGrounded;
        transmission->Simulate(in, dt);
    }
    // The sign of the ratio carries the direction: negative drives backwards, and the speed limit
    // and torque below depend on that.
    const float ratio = transmission ? transmission->Ratio() : (reversing_ ? -fixedRatio : fixedRatio);
    const float engaged = transmission ? transmission->EngagedRatio() : ratio;

    // The drive fades out over the last 5 % below the top speed of the direction driven.
    const bool boosting = motor && boost && motor->boost > 0;
    const float limit = ratio < 0 ? reverseTopSpeed : topSpeed * (boosting ? motor->boostTopSpeedFactor : 1.0f);
    const float along = ratio < 0 ? -forwardSpeed : forwardSpeed;
    // With a top speed of 50 m/s the fade covers the last 2.5 m/s: at 48.75 the drive is halved,
    // at 50 it is gone. Rolling against the chosen direction makes `along` negative and leaves
    // full drive. A limit of 0 or less allows no drive and avoids the division.
    const float governor = limit > 0 ? Mathf::Clamp01((limit - along) / (limit * 0.05f)) : 0.0f;

    float axleTorque;  // total at the driven axles
    if (motor) {
        const float efficiency = transmission ? transmission->efficiency : 1.0f;
        // The engine is given the wheel speed seen through the engaged ratio, and its torque is
        // multiplied by the signed ratio. A result of 200 at ratio 10 and efficiency 0.9 becomes
        // 1800 at the axles, or -1800 at ratio -10.
        axleTorque = motor->Simulate(demand * governor, wheelRpm * engaged, boost, dt) * ratio * efficiency;
    } else {
        // flatTorque is already meant at the axles, so the ratio supplies only the sign, and a
        // ratio of 0 gives no torque.
        axleTorque = flatTorque * demand * governor * (ratio < 0 ? -1.0f : (ratio > 0 ? 1.0f : 0.0f));
    }
    // The boost push acts on the body as an acceleration, so it is the same for any mass and is
    // not held back by tyre grip or the governor.
    if (motor && motor->Boosting()) {
        if (engine::Rigidbody* rb = Body())
            rb->AddForce(Forward() * motor->boostAcceleration, engine::ForceMode::Acceleration);
    }

    int driven = 0;
    float frontZ = 0;
    for (const auto& ref : wheels_) {
        if (ref && (ref->drive || skid)) ++driven;
        if (ref) frontZ += ref->mount_.value.z;
    }
    // The mean mount position divides front from rear. Mounts at z 1.4, 1.4, -1.2 and -1.2 average
    // 0.1, giving two front and two rear wheels. Counting needs a second pass because the mean
    // must be known first.
    if (!wheels_.empty()) frontZ /= static_cast<float>(wheels_.size());
    int front = 0, rear = 0;
    for (const auto& ref : wheels_)
        if (ref) (ref->mount_.value.z >= frontZ ? front : rear) += 1;

    const float steerAngle = steer_ * SteerAngleFor(forwardSpeed);

    for (const auto& ref : wheels_) {
        if (!ref) continue;
        Wheel& w = *ref;
        engine::WheelInput in;
        if (driven > 0 && (w.drive || skid)) {
            // An equal split: torque that one wheel loses to a limit below is not passed on to the
            // others.
            float share = axleTorque / static_cast<float>(driven);
            if (skid && demand > 0) {
                // Left and right sides driven apart: steering right drives the left side harder.
                const float side = w.mount_.value.x < 0 ? throttle + steer_ : throttle - steer_;
                // axleTorque already contains the demand, so dividing by it leaves each side its
                // own share. Throttle 0 with steer 1 gives demand 1, left +1 and right -1, a turn
                // on the spot. Throttle 0.5 with steer 0.5 doubles the left share and stops the
                // right.
                share *= Mathf::Clamp(side, -1.0f, 1.0f) / demand;
            }
            if (w.handbrake) share *= 1.0f - ebrake;
            if (tractionControl > 0 && w.State().grounded) {
                // Clamped in both directions, since the torque is negative in reverse.
                const float most = TractionLimit(w);
                share = Mathf::Clamp(share, -most, most);
            }
            in.driveTorque = share;
        }
        const bool isFront = w.mount_.value.z >= frontZ;
        // With four wheels, two of them in front, 3000 N·m, a bias of 0.6 and full pedal, each
        // front wheel gets 3000 * 4 * 0.6 / 2 = 3600 and each rear wheel 2400, which averages 3000
        // again.
        const float bias = isFront ? frontBrakeBias : 1.0f - frontBrakeBias;
        const int group = isFront ? front : rear;
        // brakeTorque per wheel on average, shared between the front and rear by the bias.
        in.brakeTorque =
            group > 0 ? brakeTorque * pedalBrake * static_cast<float>(wheels_.size()) * bias / static_cast<float>(group)
                      : 0.0f;
        // A wheel turning slower than 0.5 rad/s gets the full pedal torque, so the brakes can
        // bring it to rest and hold it there.
        if (tractionControl > 0 && w.State().grounded && std::fabs(w.State().angularVelocity) > 0.5f)
            in.brakeTorque = std::min(in.brakeTorque, TractionLimit(w));
        // Must come after the limit above, or traction control would cap the hand-brake and keep
        // it from locking the wheels.
        if (w.handbrake) in.brakeTorque += handbrakeTorque * ebrake;
        // Normal turns only the wheels marked `steer`, Crab turns all of them by the same angle,
        // and Skid leaves them straight.
        float angle = 0;
        if (steeringMode == SteeringMode::Normal && w.steer) angle = steerAngle;
        if (steeringMode == SteeringMode::Crab) angle = steerAngle;
        in.steerAngle = angle;
        if (skid) in.sideGripScale = Mathf::Clamp01(skidSideGrip);
        w.steerAngle_.value = angle;
        c.SetInput(w.index_.value, in);
    }
}

// Returns an unsigned angle in degrees; steer_ adds the direction. With the default fields, 25 m/s
// is half the top speed and blends 35 and 12 to 23.5 degrees. Above the top speed the share stays
// at 1.
float VehicleBody::SteerAngleFor(float forwardSpeed) const {
    const float speedShare = topSpeed > 0 ? Mathf::Clamp01(std::fabs(forwardSpeed) / topSpeed) : 0.0f;
    float angle = Mathf::LerpUnclamped(maxSteerAngle, highSpeedSteerAngle, speedShare);
    if (steeringLimitG > 0 && wheels_.size() >= 2) {
        // The wheelbase from the wheels' spread along the vehicle.
        float front = -Mathf::Infinity, rear = Mathf::Infinity;
        for (const auto& ref : wheels_)
            if (ref) {
                front = std::max(front, ref->mount_.value.z);
                rear = std::min(rear, ref->mount_.value.z);
            }
        // Wheels side by side give 0, and no live handles give minus infinity; both skip the
        // limit.
        const float wheelbase = front - rear;
        const float v2 = forwardSpeed * forwardSpeed;
        if (wheelbase > 0 && v2 > 1.0f) {
            // From lateral acceleration = v² * tan(angle) / wheelbase, solved for the angle. With
            // 0.85 g and a 2.6 m wheelbase the limit is about 12 degrees at 10 m/s and 2 degrees
            // at 25 m/s. The v2 test keeps the division away from standstill.
            const float limit = std::atan(steeringLimitG * 9.81f * wheelbase / v2) * Mathf::Rad2Deg;
            angle = std::min(angle, limit);
        }
    }
    return angle;
}

float VehicleBody::TractionLimit(const Wheel& w) const {
    // What the tyre can pass on now: its peak grip, or its sliding grip while it slides,
    // less what the cornering force already takes from the friction ellipse.
    const engine::WheelState& st = w.State();
    const float slip = std::sqrt(st.forwardSlip * st.forwardSlip + st.sidewaysSlip * st.sidewaysSlip);
    const engine::WheelFrictionCurve& f = w.forwardFriction;
    // Up to the peak slip the full peak grip counts, not the curve's value at the present slip. A
    // wheel without slip would otherwise be allowed hardly any torque and could not build up grip.
    const float grip = slip > f.extremumSlip ? f.Evaluate(slip) : f.extremumValue * f.stiffness;
    const engine::WheelFrictionCurve& s = w.sidewaysFriction;
    const float sideCap = s.extremumValue * s.stiffness * st.load;
    const float used = sideCap > 0 ? Mathf::Clamp01(std::fabs(st.sidewaysForce) / sideCap) : 0.0f;
    // Force times radius gives the torque. With share 0.95, grip 1, load 4000 and radius 0.35 that
    // is 1330; cornering at 0.6 of the side capacity leaves a factor of 0.8, so 1064. The clamp on
    // `used` keeps the root's argument from going negative.
    return tractionControl * grip * st.load * w.radius * std::sqrt(1.0f - used * used);
}

void VehicleBody::ApplyAero() {
    engine::Rigidbody* rb = Body();
    if (!rb) return;
    const Vector3 v = rb->Velocity();
    const float speed = v.Magnitude();
    // Speed enters twice, once in v and once as a factor, so drag grows with its square: 0.4 at 30
    // m/s gives 360 N against the motion.
    Vector3 force = v * (-dragCoefficient * speed);
    if (GroundedWheelCount() > 0) {
        const float forward = Vector3::Dot(v, Forward());
        // Only the speed along the vehicle's nose counts, so sliding sideways adds nothing, while
        // driving backwards presses down as well because the value is squared.
        force += Up() * (-downforce * forward * forward);
    }
    if (!(force == Vector3::Zero)) rb->AddForce(force);
}

// ---- wheel visuals ----

void VehicleBody::OnLateUpdate() {
    for (const auto& ref : wheels_) {
        const Wheel* w = ref.Get();
        if (!w) continue;
        engine::SceneObject* visual = w->Visual();
        if (!visual) continue;
        const engine::WheelState& st = w->State();
        engine::Transform& t = visual->GetTransform();
        t.SetLocalPosition({0.0f, -st.suspensionLength, 0.0f});
        // The spin about the axle is applied first and the steering second. In the other order the
        // steering axis would turn along with the rolling wheel.
        t.SetLocalRotation(engine::Quaternion::AngleAxis(w->SteerAngle(), Vector3::Up) *
                           engine::Quaternion::AngleAxis(st.spinAngle, Vector3::Right));
    }
}

}  // namespace vehicle
