/*
 * Turns sideways motion into points, one fixed step at a time. OnFixedUpdate finds the velocity in
 * the car's own axes, then either grows the open chain or lets it age until Bank closes it.
 */
#include "racingkit/race/DriftRace.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "racingkit/race/RaceManager.h"
#include "vehicle/VehicleBody.h"

namespace racingkit {

using engine::Vector3;

void DriftRace::OnStart() { lastPosition_ = GetTransform().Position(); }

void DriftRace::OnFixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Transform& t = GetTransform();
    const Vector3 position = t.Position();
    Vector3 local;
    if (auto* body = GetComponent<vehicle::VehicleBody>())
        local = body->LocalVelocity();
    else
        local = t.InverseTransformDirection((position - lastPosition_) / dt);
    // Updated before the early return, so held steps never pile up into one large jump.
    lastPosition_ = position;

    const RaceManager* race = RaceManager::instance.Get();
    const Racer* racer = GetComponent<Racer>();
    const bool counting = (!race || race->_raceState == RaceState::Racing) && (!racer || racer->Racing());
    if (!counting) {
        drifting_ = false;
        if (currentDrift > 0.0f) Bank();
        return;
    }

    const float speed = std::sqrt(local.x * local.x + local.z * local.z);
    // The absolute value scores left and right slides alike; rolling backwards gives more than 90
    // degrees.
    angle_ = speed > 0.0f ? std::atan2(std::fabs(local.x), local.z) * engine::Mathf::Rad2Deg : 0.0f;
    drifting_ = speed >= minSpeed && angle_ >= minAngle && angle_ <= maxAngle;
    if (drifting_) {
        sinceDrift_ = 0.0f;
        // At 20 m/s, a 0.02 s step, 45 degrees and 10 points per metre, this adds 2 points.
        currentDrift += speed * dt * pointsPerMetre * (angle_ / 90.0f);
        return;
    }
    sinceDrift_ += dt;
    if (currentDrift > 0.0f && sinceDrift_ >= chainTime) Bank();
}

void DriftRace::Bank() {
    const float points = currentDrift;
    driftScore += points;
    currentDrift = 0.0f;
    OnDriftBanked.Invoke(points);
}

}  // namespace racingkit
