#pragma once
// The fleeing computer driver: it waits while the player is far and, once the player comes
// within `avoidDistance`, drives away from where the player will be a second from now. It
// gets itself out when stuck (backing off, then lifted and turned) and when lying on its roof
// or side (set upright). Given a waypoint as its target it drives round the chain instead, at
// each point's speed. Vehicles carrying it are tagged "AviodAI" in the scene, which is how
// the minimaps find them.
//
// It only sets the VehicleBody's accel, brake, steer and ebrake inputs and reads the body's
// state, every physics step; its view check is one line query through the engine's physics.
// The body needs `brakeIsReverse` for the backing off to drive backwards.
//
// Designer data: `avoidDistance` and `viewBlockMask` (the layers of walls and buildings the
// player can hide behind), and `target` (a first waypoint, or nothing). Two seconds after it
// first updates the target becomes the object tagged "Player" when there is one.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}
namespace vehicle {
class VehicleAssist;
class VehicleBody;
class Waypoint;
}  // namespace vehicle

class AvoidAI final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tr;          ///< the vehicle's own object (its transform)
    engine::Ref<engine::Rigidbody> rb;            ///< its body
    engine::Ref<vehicle::VehicleBody> vp;         ///< takes the inputs, gives velocity and wheels
    engine::Ref<vehicle::VehicleAssist> va;       ///< tells when the vehicle is rolled over
    engine::Ref<engine::SceneObject> target;      ///< what the driver reacts to
    engine::Ref<engine::SceneObject> targetPrev;  ///< `target` at the previous step
    engine::Ref<engine::Rigidbody> targetBody;    ///< body of the target's topmost parent
    engine::Vector3 targetPoint;                  ///< target position plus one second of its velocity
    bool targetVisible = false;                   ///< nothing of `viewBlockMask` between the two
    bool targetIsWaypoint = false;
    engine::Ref<vehicle::Waypoint> targetWaypoint;
    float avoidDistance = 0.0f;       ///< metres within which the target counts as close
    bool close = false;               ///< target within `avoidDistance` and not a waypoint
    float speed = 1.0f;               ///< throttle scale, 0..1
    float initialSpeed = 0.0f;        ///< `speed` at start-up
    float prevSpeed = 0.0f;           ///< `speed` before the last waypoint change
    float targetVelocity = -1.0f;     ///< wanted forward speed, m/s; <= 0: unlimited
    float speedLimit = 1.0f;          ///< throttle limiter from `targetVelocity`
    float brakeTime = 0.0f;           ///< seconds of braking left after a waypoint slowed the driver
    uint32_t viewBlockMask = 0;       ///< layers that block the view (bit i for layer i)
    engine::Vector3 dirToTarget;      ///< unit vector away from the target point (towards a waypoint)
    float lookDot = 0.0f;             ///< dirToTarget · forward
    float steerDot = 0.0f;            ///< dirToTarget · right
    float stoppedTime = 0.0f;         ///< seconds stuck
    float reverseTime = 0.0f;         ///< seconds of backing off left
    float stopTimeReverse = 1.0f;     ///< seconds stuck before backing off
    float reverseAttemptTime = 1.0f;  ///< seconds per backing-off attempt
    int resetReverseCount = 1;        ///< attempts before it is lifted and turned; negative: never
    int reverseAttempts = 0;
    float rollResetTime = 3.0f;  ///< seconds rolled over before it is set upright; negative: never
    float rolledOverTime = 0.0f;

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    engine::Routine StartUp();
    void InitializeTarget();
    /// One step of driving with respect to the target (which exists).
    void Drive(float dt);
    void MoveToNextWaypoint();
    void WatchRollOver(float dt);
    engine::Routine ReverseReset();
    engine::Routine RollReset();
    /// Puts the vehicle at a pose with its velocities cleared.
    void PlaceAt(engine::Vector3 position, engine::Quaternion rotation);
};
