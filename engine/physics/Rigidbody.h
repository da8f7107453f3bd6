#pragma once
// Puts its object under the physics simulation: the colliders on the object and below it
// (down to the next Rigidbody) form one rigid body whose centre of mass and inertia follow
// from their shapes. After every fixed step the object's transform is set to the simulated
// pose; moving the transform from code teleports the body at the next step. A kinematic
// body is moved only by code and pushes dynamic bodies out of its way.
//
// The body is in the physics world while the component is enabled on an active object.
// Settings made while it is not are kept and apply when it joins. A copy (Instantiate)
// takes over every setting and the current velocities, and simulates on its own.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/NotCopied.h"

namespace engine {

namespace detail {
struct BodyProxy;
class WorldImpl;
}  // namespace detail

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    /// Copies the settings and the original's current velocities.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Kilograms (default 1); values that are not positive and finite are refused (logged).
    float Mass() const { return mass_; }
    void SetMass(float kilograms);

    /// Velocity of the centre of mass, m/s, world space.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Rad/s about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    /// Velocity of a world point moving with the body, m/s.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// Linear damping, 1/s: without forces the velocity decays as e^(-drag·t). Default 0.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular damping, 1/s (default 0.05).
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body ignores forces and gravity; code moves it through its transform.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// Centre of mass in the object's local frame (rotation and position only), metres. Out
    /// of the world: the point SetCenterOfMass asked for, or zero.
    Vector3 CenterOfMass() const;
    Vector3 WorldCenterOfMass() const;
    /// Puts the centre of mass at `localPoint` (the object's frame, rotation and position only,
    /// metres) instead of where the colliders put it. The shapes stay where they are; the
    /// inertia is the colliders' inertia carried to the new point by the parallel-axis rule
    /// along their principal axes. The point is kept until ResetCenterOfMass: through collider
    /// changes (they rebuild the inertia and move it to the point again), leaving and joining
    /// the world, and into copies made by Instantiate. A non-finite point is refused (logged).
    void SetCenterOfMass(Vector3 localPoint);
    /// SetCenterOfMass is in force.
    bool HasCustomCenterOfMass() const { return hasCustomCenterOfMass_; }
    /// Goes back to the centre of mass and inertia the current colliders give, now. They are
    /// also recomputed whenever a collider joins, leaves or changes.
    void ResetCenterOfMass();

    /// See ForceMode for the units. Forces at a point also turn the body. Ignored while the
    /// body is kinematic or not in the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);

    /// A body at rest for a while sleeps: it is not simulated (and reports no contacts) until
    /// something touches it, a force or velocity is applied, or it is moved.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    /// Mass-normalised kinetic energy, J/kg, below which the body may fall asleep (default
    /// 0.005); 0 keeps it awake.
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    /// In the physics world (enabled on an active object).
    bool InWorld() const { return proxy_.value != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::WorldImpl;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.005f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;         ///< kept while out of the world
    Vector3 angularVelocity_;  ///< kept while out of the world
    Vector3 customCenterOfMass_;
    bool hasCustomCenterOfMass_ = false;
    NotCopied<detail::BodyProxy*> proxy_;
};

}  // namespace engine
