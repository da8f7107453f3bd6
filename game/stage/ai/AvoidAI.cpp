#include "game/stage/ai/AvoidAI.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/Waypoint.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void AvoidAI::OnStart() { StartRoutine(StartUp()); }

engine::Routine AvoidAI::StartUp() {
    tr = &Owner();
    rb = GetComponent<engine::Rigidbody>();
    vp = GetComponent<vehicle::VehicleBody>();
    va = GetComponent<vehicle::VehicleAssist>();
    initialSpeed = speed;
    if (target) InitializeTarget();
    co_await engine::WaitSeconds{2.0f};
    // A scene without a player keeps the target it was given (a waypoint chain).
    if (engine::SceneObject* player = engine::FindWithTag("Player")) target = player;
}

void AvoidAI::InitializeTarget() {
    engine::SceneObject* t = target.Get();
    targetBody = t->Root().GetComponent<engine::Rigidbody>();
    targetWaypoint = t->GetComponent<vehicle::Waypoint>();
    if (targetWaypoint) prevSpeed = targetWaypoint->speed;
    // Until the target is first seen, the driver reacts to where it was when it became the target.
    targetPoint = t->GetTransform().Position();
}

void AvoidAI::OnFixedUpdate() {
    // The step time: the engine's fixed step (also when a tool calls this outside the loop).
    const float dt = engine::Time::FixedDeltaTime();
    if (target && tr && vp) Drive(dt);
    WatchRollOver(dt);
}

void AvoidAI::Drive(float dt) {
    vehicle::VehicleBody& body = *vp;

    if (target != targetPrev) InitializeTarget();
    targetPrev = target;
    targetIsWaypoint = target->GetComponent<vehicle::Waypoint>() != nullptr;

    const Vector3 position = tr->GetTransform().Position();
    const Vector3 targetPosition = target->GetTransform().Position();
    const float distanceSq = (position - targetPosition).SqrMagnitude();
    const float distance = std::sqrt(distanceSq);

    // Trigger volumes (water, zones) never hide anything.
    targetVisible = !engine::Physics::Linecast(position, targetPosition, nullptr, viewBlockMask,
                                               engine::QueryTriggerInteraction::Ignore);
    if (targetVisible || targetIsWaypoint) {
        targetPoint = targetPosition + (targetBody ? targetBody->Velocity() : Vector3::Zero);
        if (targetIsWaypoint && targetWaypoint && distanceSq <= targetWaypoint->radius * targetWaypoint->radius)
            MoveToNextWaypoint();
    }
    brakeTime = std::max(0.0f, brakeTime - dt);

    close = distanceSq <= avoidDistance * avoidDistance && !targetIsWaypoint;
    // The driver wants to move: away from a close target, or on to its waypoint.
    const bool driving = close || targetIsWaypoint;

    // Away from the player; towards a waypoint.
    dirToTarget =
        targetIsWaypoint ? Vector3::Normalize(targetPoint - position) : Vector3::Normalize(position - targetPoint);
    lookDot = Vector3::Dot(dirToTarget, body.Forward());
    steerDot = Vector3::Dot(dirToTarget, body.Right());

    const float forwardSpeed = body.LocalVelocity().z;
    const bool grounded = body.GroundedWheelCount() > 0;

    // Stuck: trying to move but hardly moving, on the ground. A driver that waits for the
    // player is parked, not stuck.
    if (std::fabs(forwardSpeed) < 1.0f && driving && grounded)
        stoppedTime += dt;
    else
        stoppedTime = 0.0f;
    if (stoppedTime > stopTimeReverse && reverseTime == 0.0f) {
        reverseTime = reverseAttemptTime;
        reverseAttempts += 1;
    }
    if (resetReverseCount >= 0 && reverseAttempts > resetReverseCount) StartRoutine(ReverseReset());
    reverseTime = std::max(0.0f, reverseTime - dt);

    speedLimit = targetVelocity > 0.0f ? Mathf::Clamp(targetVelocity - forwardSpeed, 0.0f, 1.0f) : 1.0f;

    const bool reversing = reverseTime != 0.0f;
    body.SetAccel(driving && (lookDot > 0.0f || forwardSpeed < 5.0f) && !reversing && grounded ? speed * speedLimit
                                                                                               : 0.0f);

    if (reversing || brakeTime != 0.0f || (close && forwardSpeed > 0.1f)) {
        if (reversing)
            body.SetBrake(1.0f);
        else if (brakeTime > 0.0f)
            body.SetBrake(brakeTime * 0.2f);
        else
            body.SetBrake(1.0f - std::min(distance / std::max(avoidDistance, 0.01f), 1.0f));
    } else {
        body.SetBrake(lookDot > 0.0f && lookDot < 0.5f && forwardSpeed > 10.0f ? 0.5f - lookDot : 0.0f);
    }

    const float side = steerDot >= 0.0f ? 1.0f : -1.0f;
    if (reversing)
        body.SetSteer(-side * (close ? 0.0f : 1.0f));
    else
        body.SetSteer(side * std::fabs(Mathf::Pow(steerDot, distanceSq > 20.0f ? 1.0f : 2.0f)));

    // The hand-brake turns a fast car round when its way lies behind it. It is never held to
    // stand still: with the player close the driver must get away, and on a rear-drive car
    // a held hand-brake would keep it where it stands.
    body.SetEbrake(lookDot <= 0.0f && body.Speed() > 20.0f ? 1.0f : 0.0f);
}

void AvoidAI::MoveToNextWaypoint() {
    vehicle::Waypoint* next = targetWaypoint->nextPoint.Get();
    if (!next) return;  // the end of an open chain: keep heading for its last point
    target = &next->Owner();
    targetWaypoint = next;
    prevSpeed = speed;
    speed = Mathf::Clamp(next->speed * initialSpeed, 0.0f, 1.0f);
    // A point of speed 0 stops the throttle; the ratio would be infinite.
    const float ratio = speed > 0.0f ? prevSpeed / speed : 0.0f;
    brakeTime = ratio <= 1.0f ? 0.0f : ratio;
}

void AvoidAI::WatchRollOver(float dt) {
    if (va && va->RolledOver())
        rolledOverTime += dt;
    else
        rolledOverTime = 0.0f;
    if (rollResetTime >= 0.0f && rolledOverTime > rollResetTime) StartRoutine(RollReset());
}

engine::Routine AvoidAI::ReverseReset() {
    reverseAttempts = 0;
    reverseTime = 0.0f;
    co_await engine::WaitFixedStep{};
    if (!tr) co_return;
    const Vector3 raised = tr->GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f);
    engine::Log::Info("CloseAI回正");
    Vector3 look = Vector3::Forward;
    if (targetIsWaypoint && targetWaypoint) {
        const vehicle::Waypoint* next = targetWaypoint->nextPoint.Get();
        look = next ? Vector3::Normalize(next->GetTransform().Position() - targetPoint) : Vector3::Zero;
    }
    PlaceAt(raised, Quaternion::LookRotation(look, vehicle::VehicleGlobals::Up()));
}

engine::Routine AvoidAI::RollReset() {
    co_await engine::WaitFixedStep{};
    if (!tr) co_return;
    const engine::Transform& t = tr->GetTransform();
    PlaceAt(t.Position() + Vector3(0.0f, 1.0f, 0.0f), Quaternion::Euler(0.0f, t.EulerAngles().y, 0.0f));
}

void AvoidAI::PlaceAt(Vector3 position, Quaternion rotation) {
    if (vp) {
        vp->Teleport(position, rotation);
        return;
    }
    tr->GetTransform().SetPositionAndRotation(position, rotation);
    if (rb) {
        rb->SetVelocity(Vector3::Zero);
        rb->SetAngularVelocity(Vector3::Zero);
    }
}
