#pragma once
// Raycast wheels for a rigid body: each wheel casts a ray down from its suspension mount,
// springs and damps the body up, and its tyre pushes the body along the ground with grip
// that follows a friction curve of the slip (WheelFrictionCurve). Wheels spin with their own
// inertia under drive and brake torques, so they can spin up, lock and slide. Anti-roll bars
// tie pairs of wheels. The vehicle stand-in builds its cars on this; nothing of it is
// specific to cars with four wheels.
//
// It acts inside the physics step (after the step's integration, as every raycast vehicle
// does), so the owner sets inputs in OnFixedUpdate and reads the wheels' states after the
// step. It acts while the body is in the world; it does nothing while the body is out of
// it, asleep with no input, or kinematic. The wheels' rays do not see the body's own
// colliders, triggers, or layers the body's layer does not collide with.
//
// Not a component: the owner (a component on the body's object) makes it in OnEnable and
// drops it in OnDisable. Main thread only. Bad input (non-finite numbers) is refused with a
// log line.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelTypes.h"

namespace engine {

class PhysicsWorld;

namespace detail {
class VehicleAction;
}

class VehicleConstraint {
public:
    /// Wheels for `body`, acting in the current engine's physics world (logged and inert
    /// without one).
    explicit VehicleConstraint(Rigidbody& body);
    ~VehicleConstraint();
    VehicleConstraint(const VehicleConstraint&) = delete;
    VehicleConstraint& operator=(const VehicleConstraint&) = delete;

    /// Adds a wheel and returns its index (wheels keep their index for good).
    int AddWheel(const WheelSettings& settings);
    int WheelCount() const;
    const WheelSettings& Settings(int wheel) const;
    /// Replaces a wheel's build (suspension, grip, ...); its spin and state are kept.
    void SetSettings(int wheel, const WheelSettings& settings);
    void SetInput(int wheel, const WheelInput& input);
    const WheelInput& Input(int wheel) const;
    const WheelState& State(int wheel) const;
    int GroundedCount() const;

    /// An anti-roll bar between two wheels: when one is more compressed than the other, a
    /// force of `stiffness` N per metre of difference pushes the more compressed side down
    /// and the other up. A second bar on the same pair replaces the first; 0 removes it.
    void SetAntiRoll(int leftWheel, int rightWheel, float stiffness);

    /// Stops every wheel's spin (after a teleport).
    void ResetSpin();

    /// Places the body's centre of mass at `localPoint` (vehicle local frame) instead of the
    /// centre its colliders give, keeping their shapes where they are; the inertia follows
    /// by the parallel-axis rule (as Rigidbody::SetCenterOfMass, which lasts by itself). Kept
    /// while the constraint lives: Refresh applies it again after the colliders changed it.
    /// ClearCenterOfMass goes back to the body's own centre of mass.
    void SetCenterOfMass(Vector3 localPoint);
    void ClearCenterOfMass();
    /// Call before each physics step (the owner's OnFixedUpdate): puts the centre of mass
    /// back where SetCenterOfMass asked if the body joined the world again or its colliders
    /// changed since. Cheap when nothing changed.
    void Refresh();

    /// The body is in the world and the wheels act on it.
    bool Acting() const;
    Rigidbody* Body() const { return body_.Get(); }

private:
    Ref<Rigidbody> body_;
    std::unique_ptr<detail::VehicleAction> action_;
};

}  // namespace engine
