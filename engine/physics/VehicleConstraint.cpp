/*
 * Checks and stores what an owner asks of a set of raycast wheels; the wheels, bars and centre of
 * mass live in a VehicleAction that the constructor makes for the current world. Without a world
 * action_ stays null, and the methods then return defaults or do nothing. Settings and inputs are
 * tested before they are written, so a refused change leaves the old values in place. A custom
 * centre of mass is remembered in the action and put back by Refresh, which the owner has to call
 * before each step.
 */
#include "engine/physics/VehicleConstraint.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/VehicleAction.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace detail {
WorldImpl* CurrentWorldOrReport(std::string_view context);
}

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const WheelFrictionCurve& c) {
    return Finite(c.extremumSlip) && Finite(c.extremumValue) && Finite(c.asymptoteSlip) && Finite(c.asymptoteValue) &&
           Finite(c.stiffness);
}

// Settings the wheel model can run with; anything else is refused with a line naming why.
const char* Problem(const WheelSettings& s) {
    // The checks use negated comparisons so that NaN fails them; the extra Finite tests catch
    // infinity, which would pass.
    if (!Finite(s.position)) return "position must be finite";
    if (!(s.radius > 0) || !Finite(s.radius)) return "radius must be positive";
    if (!(s.mass > 0) || !Finite(s.mass)) return "mass must be positive";
    if (!(s.suspension.travel > 0) || !Finite(s.suspension.travel)) return "suspension travel must be positive";
    if (!(s.suspension.spring > 0) || !Finite(s.suspension.spring)) return "suspension spring must be positive";
    if (!(s.suspension.damper >= 0) || !Finite(s.suspension.damper)) return "suspension damper must not be negative";
    if (!Finite(s.forwardFriction) || !Finite(s.sidewaysFriction)) return "friction curves must be finite";
    // WheelFrictionCurve::Evaluate divides by extremumSlip and by the gap between the two slips,
    // so this strict order keeps both divisors above zero.
    if (!(s.forwardFriction.asymptoteSlip > s.forwardFriction.extremumSlip) || !(s.forwardFriction.extremumSlip > 0) ||
        !(s.sidewaysFriction.asymptoteSlip > s.sidewaysFriction.extremumSlip) || !(s.sidewaysFriction.extremumSlip > 0))
        return "friction curves need 0 < extremumSlip < asymptoteSlip";
    if (!Finite(s.rollInfluence) || !Finite(s.rollingResistance))
        return "roll influence and rolling resistance must be finite";
    return nullptr;
}

}  // namespace

VehicleConstraint::VehicleConstraint(Rigidbody& body) : body_(body) {
    if (detail::WorldImpl* world = detail::CurrentWorldOrReport(body.Owner().Name()))
        action_ = std::make_unique<detail::VehicleAction>(*world, body);
}

// Defined here because the header only forward-declares VehicleAction, and unique_ptr needs the
// complete type to delete it.
VehicleConstraint::~VehicleConstraint() = default;

int VehicleConstraint::AddWheel(const WheelSettings& settings) {
    if (!action_) return -1;
    detail::WheelRecord w;
    // A refused wheel is still added, with default settings and its position if that is finite.
    // Each call therefore takes one index, and the indices the owner expects for later wheels do
    // not shift.
    if (const char* problem = Problem(settings)) {
        Log::Error(std::string("VehicleConstraint: wheel refused, ") + problem, body_ ? body_->Owner().Name() : "");
        w.settings.position = Finite(settings.position) ? settings.position : Vector3{};
    } else {
        w.settings = settings;
    }
    // The wheel starts fully extended, which matches its initial compression of 0; with the
    // default travel this is 0.3 m.
    w.state.suspensionLength = w.settings.suspension.travel;
    action_->wheels.push_back(w);
    return static_cast<int>(action_->wheels.size()) - 1;
}

int VehicleConstraint::WheelCount() const { return action_ ? static_cast<int>(action_->wheels.size()) : 0; }

namespace {
// Shared fallbacks for the getters that return references, so a bad index yields default values
// instead of a dangling reference.
const WheelSettings kNoSettings{};
const WheelInput kNoInput{};
const WheelState kNoState{};
}  // namespace

// Refers to the stored wheel itself, so do not hold the result across AddWheel, which grows the
// container.
const WheelSettings& VehicleConstraint::Settings(int wheel) const {
    if (!action_ || wheel < 0 || wheel >= WheelCount()) return kNoSettings;
    return action_->wheels[static_cast<size_t>(wheel)].settings;
}

void VehicleConstraint::SetSettings(int wheel, const WheelSettings& settings) {
    if (!action_ || wheel < 0 || wheel >= WheelCount()) return;
    if (const char* problem = Problem(settings)) {
        Log::Error(std::string("VehicleConstraint: wheel settings refused, ") + problem,
                   body_ ? body_->Owner().Name() : "");
        return;
    }
    // Only the settings are replaced; input, spin and the rest of the wheel's state carry over.
    action_->wheels[static_cast<size_t>(wheel)].settings = settings;
}

void VehicleConstraint::SetInput(int wheel, const WheelInput& input) {
    if (!action_ || wheel < 0 || wheel >= WheelCount()) return;
    // One bad number refuses the whole input, and the wheel goes on with the input it had.
    if (!Finite(input.driveTorque) || !Finite(input.brakeTorque) || !Finite(input.steerAngle) ||
        !Finite(input.sideGripScale)) {
        Log::Error("VehicleConstraint: wheel inputs must be finite", body_ ? body_->Owner().Name() : "");
        return;
    }
    action_->wheels[static_cast<size_t>(wheel)].input = input;
}

const WheelInput& VehicleConstraint::Input(int wheel) const {
    if (!action_ || wheel < 0 || wheel >= WheelCount()) return kNoInput;
    return action_->wheels[static_cast<size_t>(wheel)].input;
}

const WheelState& VehicleConstraint::State(int wheel) const {
    if (!action_ || wheel < 0 || wheel >= WheelCount()) return kNoState;
    return action_->wheels[static_cast<size_t>(wheel)].state;
}

int VehicleConstraint::GroundedCount() const { return action_ ? action_->grounded : 0; }

void VehicleConstraint::SetAntiRoll(int leftWheel, int rightWheel, float stiffness) {
    if (!action_) return;
    const int n = WheelCount();
    if (leftWheel < 0 || rightWheel < 0 || leftWheel >= n || rightWheel >= n || leftWheel == rightWheel ||
        !Finite(stiffness) || stiffness < 0) {
        Log::Error("VehicleConstraint: an anti-roll bar needs two different wheels and a stiffness of 0 or more",
                   body_ ? body_->Owner().Name() : "");
        return;
    }
    auto& bars = action_->bars;
    // A pair counts as the same in either order, so setting (1, 0) replaces a bar made as (0, 1).
    // Removing first means a pair never has two bars.
    std::erase_if(bars, [&](const detail::AntiRollBar& b) {
        return (b.left == leftWheel && b.right == rightWheel) || (b.left == rightWheel && b.right == leftWheel);
    });
    // A stiffness of 0 ends here with the old bar gone and none added.
    if (stiffness > 0) bars.push_back({leftWheel, rightWheel, stiffness});
}

void VehicleConstraint::ResetSpin() {
    if (!action_) return;
    for (auto& w : action_->wheels) {
        w.state.angularVelocity = 0;
        // The leftover slip is cleared with the spin, so none from before a teleport remains.
        w.residualSlip = 0;
    }
}

void VehicleConstraint::SetCenterOfMass(Vector3 localPoint) {
    if (!action_) return;
    if (!Finite(localPoint)) {
        Log::Error("VehicleConstraint: the centre of mass must be finite", body_ ? body_->Owner().Name() : "");
        return;
    }
    // Flag and point must be set before Refresh, which returns at once without the flag. If the
    // body is out of the world, the point waits here for a later Refresh.
    action_->hasCenterOfMass = true;
    action_->centerOfMass = detail::ToBt(localPoint);
    Refresh();
}

void VehicleConstraint::ClearCenterOfMass() {
    if (!action_ || !action_->hasCenterOfMass) return;
    // Cleared so that a later Refresh does not move the centre back; the rebuild then restores the
    // body's own centre and inertia.
    action_->hasCenterOfMass = false;
    if (detail::BodyProxy* b = action_->Proxy()) action_->World().RebuildBody(*b);
}

void VehicleConstraint::Refresh() {
    if (!action_ || !action_->hasCenterOfMass) return;
    detail::BodyProxy* b = action_->Proxy();
    // Moves the centre only when it is not already at the point, so calling this every step costs
    // little more than a comparison.
    if (b && !detail::WorldImpl::CenterOfMassAt(*b, action_->centerOfMass))
        action_->World().MoveCenterOfMass(*b, action_->centerOfMass);
}

bool VehicleConstraint::Acting() const { return action_ && action_->Proxy() != nullptr; }

}  // namespace engine
