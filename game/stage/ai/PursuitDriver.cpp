/*
 * Chases by keeping the vehicle's FollowDriver aimed at a waypoint parented to the quarry. Each
 * physics step makes sure there is a quarry, then a mark on it, then that the follow driver
 * targets that mark; the driving itself is left to the follow driver.
 */
#include "game/stage/ai/PursuitDriver.h"

#include <limits>

#include "engine/core/Objects.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/Waypoint.h"

namespace {
constexpr const char* kMarkName = "PursuitMark";
}

void PursuitDriver::OnStart() {
    if (!GetComponent<vehicle::FollowDriver>()) Owner().AddComponent<vehicle::FollowDriver>();
    FindQuarry();
}

void PursuitDriver::OnFixedUpdate() {
    // A quarry is kept while its reference holds, even if another candidate comes nearer.
    if (!quarry_) FindQuarry();
    engine::SceneObject* quarry = quarry_.Get();
    auto* driver = GetComponent<vehicle::FollowDriver>();
    if (!quarry || !driver) return;
    vehicle::Waypoint& mark = MarkOn(*quarry);
    // Retargets only on a change, not at every step.
    if (driver->target.Get() != &mark) driver->SetTarget(&mark);
}

void PursuitDriver::FindQuarry() {
    const engine::Vector3 from = GetTransform().Position();
    float best = std::numeric_limits<float>::max();
    quarry_ = nullptr;
    for (engine::SceneObject* candidate : engine::FindAllWithTag(quarryTag)) {
        if (candidate == &Owner() || candidate->Parent()) continue;  // itself, or a tagged part
        // Squared distances sort like distances: 3 m and 5 m compare as 9 and 25.
        const float d = (candidate->GetTransform().Position() - from).SqrMagnitude();
        if (d < best) {
            best = d;
            quarry_ = candidate;
        }
    }
}

// An existing mark is reused, so several pursuers of one quarry share it, with the radius its
// creator gave it.
vehicle::Waypoint& PursuitDriver::MarkOn(engine::SceneObject& quarry) const {
    if (engine::SceneObject* existing = quarry.Find(kMarkName))
        if (auto* w = existing->GetComponent<vehicle::Waypoint>()) return *w;
    engine::SceneObject& markObject = engine::SceneObject::Create(kMarkName, quarry);
    auto& mark = markObject.AddComponent<vehicle::Waypoint>();
    mark.nextPoint = &mark;
    mark.radius = markRadius;
    return mark;
}
