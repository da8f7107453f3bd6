#pragma once
// Private to engine/physics: the raycast wheels of a VehicleConstraint, stepped at the start
// of each internal step of the dynamics world (its pre-tick callback), before gravity and the
// contacts are integrated: so the wheels' impulses and gravity meet in the same step, and a
// car at rest reads a velocity of zero after the step. The world's pre-tick callback and its
// user info belong to the vehicles (a list of them per world); the module uses neither.
//
// Per step: (1) each wheel casts its ray and its suspension pushes the body (spring and
// damper along the body's up axis at the contact, a hard stop when it bottoms out);
// (2) anti-roll bars move load between paired wheels; (3) the tyres and brakes are solved
// together by a few passes of sequential impulses: per wheel a brake limit on its spin, and
// a friction impulse in the ground plane that tends to zero the contact patch's slip
// (longitudinal, which also spins the wheel, and lateral), accumulated and kept inside the
// friction ellipse of its grip. The grip comes from the friction curves: a gripping tyre
// holds up to the curve's peak; once the slip left over after a step passes the curve's
// extremum the tyre slides, with the curve's lower grip at that slip, until the slip drops
// back (this memory is what keeps a drift going).

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelTypes.h"

namespace engine::detail {

class WorldImpl;
struct BodyProxy;

struct WheelRecord {
    WheelSettings settings;
    WheelInput input;
    WheelState state;
    float residualSlip = 0;  ///< slip left after the last solve (the sliding memory)
    // this step's contact, between the cast and the solve
    btRigidBody* groundBody = nullptr;  ///< the ground when it is a dynamic body
    bool bottomed = false;              ///< the ground is within the wheel at full compression
};

struct AntiRollBar {
    int left = 0;
    int right = 0;
    float stiffness = 0;
};

class VehicleAction final {
public:
    VehicleAction(WorldImpl& world, Rigidbody& body);
    ~VehicleAction();
    VehicleAction(const VehicleAction&) = delete;
    VehicleAction& operator=(const VehicleAction&) = delete;

    /// One step of `dt` seconds (called by the world's pre-tick callback).
    void Step(btScalar dt);

    /// The body's record while it is in the world, else nullptr.
    BodyProxy* Proxy() const;
    WorldImpl& World() const { return *world_; }

    std::vector<WheelRecord> wheels;
    std::vector<AntiRollBar> bars;
    int grounded = 0;
    bool hasCenterOfMass = false;
    btVector3 centerOfMass{0, 0, 0};  ///< object frame

private:
    struct Contact;
    void CastWheel(WheelRecord& w, const btTransform& pose, const btVector3& up, const btCollisionObject& self,
                   int layer);
    void Suspend(WheelRecord& w, btRigidBody& body, const btVector3& up, btScalar dt);
    void ApplyAntiRoll(btRigidBody& body, const btVector3& up, btScalar dt);
    void SolveTyres(btRigidBody& body, const btTransform& pose, btScalar dt);
    void Unground();

    WorldImpl* world_;
    Ref<Rigidbody> body_;
    std::vector<Contact> contacts_;  ///< scratch, one per wheel
};

}  // namespace engine::detail
