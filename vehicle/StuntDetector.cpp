/*
 * Watches the vehicle body each fixed step and turns slides and flights into points and boost.
 * Drift and air are tracked independently, each accumulating until its own end condition hands the
 * result to Finish, which adds score, boost and the event. The display text is rebuilt last, so it
 * shows this step's state.
 */
#include "vehicle/StuntDetector.h"

#include <cmath>

#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "vehicle/StuntTable.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/VehicleGlobals.h"

namespace vehicle {

using engine::Mathf;
using engine::Vector3;

void StuntDetector::OnFixedUpdate() {
    const VehicleBody* body = GetComponent<VehicleBody>();
    if (!body || !body->Body()) return;
    const float dt = engine::Time::DeltaTime();
    UpdateDrift(*body, dt);
    UpdateAir(*body, dt);
    RebuildString();
}

void StuntDetector::UpdateDrift(const VehicleBody& body, float dt) {
    const Vector3 v = body.LocalVelocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    // Absolute values keep the angle within 0 to 90 degrees, so reversing straight is no slide. 3
    // m/s sideways with 8 m/s forward gives about 20.6 degrees.
    const float slide = std::atan2(std::fabs(v.x), std::fabs(v.z)) * Mathf::Rad2Deg;
    const bool sliding = body.GroundedWheelCount() >= 2 && speed > driftMinSpeed && slide > driftMinAngle;
    if (sliding) {
        if (!driftActive_) {
            driftActive_ = true;
            driftTime_ = 0;
            driftPoints_ = 0;
        }
        driftPause_ = 0;
        driftTime_ += dt;
        driftPoints_ += StuntTable::driftScoreRateStatic * dt;
        return;
    }
    if (!driftActive_) return;
    // The pause earns nothing: 2 s of sliding at the default rates finishes as 200 points and 0.6
    // boost, however long the gaps between.
    driftPause_ += dt;
    if (driftPause_ > StuntTable::driftConnectDelayStatic) {
        driftActive_ = false;
        Finish("Drift", driftPoints_, StuntTable::driftBoostAddStatic * driftTime_);
        driftPoints_ = 0;
    }
}

void StuntDetector::UpdateAir(const VehicleBody& body, float dt) {
    const std::vector<StuntDefinition>& stunts = StuntTable::stuntsStatic;
    // A vehicle lying on its roof also has no wheel down, so a rollover ends the flight instead of
    // extending it.
    const bool air = body.GroundedWheelCount() == 0 && !body.RolledOver();
    if (air) {
        if (!airborne_) {
            airborne_ = true;
            airTime_ = 0;
            jumpPoints_ = 0;
            turned_.assign(stunts.size(), 0.0f);
            counts_.assign(stunts.size(), 0);
        }
        if (turned_.size() != stunts.size()) {  // the table changed mid-flight
            turned_.assign(stunts.size(), 0.0f);
            counts_.assign(stunts.size(), 0);
        }
        airTime_ += dt;
        if (airTime_ > jumpMinTime) {
            // Once past the minimum, the whole flight is paid, including its first moments: 1 s at
            // the default rate is 200 points.
            jumpActive_ = true;
            jumpPoints_ = StuntTable::jumpScoreRateStatic * airTime_;
        }
        const Vector3 spin = body.LocalAngularVelocity();
        const float rate = spin.Magnitude();
        for (size_t k = 0; k < stunts.size(); ++k) {
            const Vector3 axis = stunts[k].rotationAxis.Normalized();
            // Skips a spin too slow to have a clear direction, which also keeps the division below
            // away from zero.
            if (rate < 0.5f || axis == Vector3::Zero) continue;
            const float along = Vector3::Dot(spin, axis);
            // The ratio is the cosine between spin and axis, so a precision of 0.8 accepts about
            // 37 degrees either way.
            if (std::fabs(along) / rate < stunts[k].precision) continue;
            // Signed, so turning back undoes progress, while the absolute value below lets either
            // direction count. 13 rad is about 745 degrees, or 2 counts at 360.
            turned_[k] += along * dt;
            if (stunts[k].angle > 0)
                counts_[k] = static_cast<int>(std::fabs(turned_[k]) * Mathf::Rad2Deg / stunts[k].angle);
        }
        return;
    }
    if (!airborne_) return;
    airborne_ = false;
    // Landing on the wheels keeps the air stunts; landing on the roof or side loses them.
    const bool upright = Vector3::Dot(body.Up(), VehicleGlobals::Up()) > 0.5f && !body.RolledOver();
    // Upright means within 60 degrees of the world's up, a dot product above 0.5.
    if (upright && jumpActive_) Finish("Jump", jumpPoints_, StuntTable::jumpBoostAddStatic * airTime_);
    // A bad landing skips the payout but still reaches the clearing below, so nothing leaks into
    // the next flight.
    for (size_t k = 0; upright && k < counts_.size() && k < stunts.size(); ++k) {
        if (counts_[k] <= 0) continue;
        const float n = static_cast<float>(counts_[k]);
        Finish(stunts[k].name, n * stunts[k].scoreRate * stunts[k].multiplier, n * stunts[k].boostAdd);
    }
    jumpActive_ = false;
    jumpPoints_ = 0;
    turned_.clear();
    counts_.clear();
}

// Without an engine the boost is dropped, but the score and the event still go through.
void StuntDetector::Finish(const std::string& name, float points, float boostAmount) {
    score += points;
    if (const VehicleBody* body = GetComponent<VehicleBody>())
        if (VehicleEngine* motor = body->GetEngine()) motor->AddBoost(boostAmount);
    stuntCompleted.Invoke(name, points);
}

void StuntDetector::RebuildString() {
    if (!driftActive_ && !jumpActive_ && counts_.empty()) {
        stuntString.clear();
        return;
    }
    std::string text;
    auto line = [&](const std::string& s) {
        if (!text.empty()) text += '\n';
        text += s;
    };
    if (driftActive_) line("Drift " + engine::FormatThousands(driftPoints_));
    if (jumpActive_) line("Jump " + engine::FormatThousands(jumpPoints_));
    const std::vector<StuntDefinition>& stunts = StuntTable::stuntsStatic;
    for (size_t k = 0; k < counts_.size() && k < stunts.size(); ++k)
        if (counts_[k] > 0) line(stunts[k].name + " x" + std::to_string(counts_[k]));
    stuntString = std::move(text);
}

}  // namespace vehicle
