#pragma once
// Finds the stunts a vehicle does and scores them, from the stunt table's class-level
// copies (StuntTable) only:
//
// - drift: on the ground, faster than `driftMinSpeed`, sliding at more than
//   `driftMinAngle` degrees between heading and travel. Scores the drift rate per second;
//   a pause shorter than the connect delay keeps the same drift going.
// - jump: every wheel off the ground for longer than `jumpMinTime`; scores the jump rate per
//   second in the air.
// - rotation stunts (StuntDefinition): counted while airborne.
//
// A stunt finishes when the drift's pause outlasts the connect delay, or on landing for
// jumps and rotations; then its points join `score`, its boost goes into the engine's
// reserve, and `stuntCompleted` is raised. Landing rolled over (or on the roof) loses the
// air stunts. `stuntString` names the stunts under way, one per line ("Drift 1,250",
// "Jump 400", "Flip x2"), and is empty when there is none.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace vehicle {

class VehicleBody;

class StuntDetector final : public engine::Component {
public:
    float driftMinSpeed = 6.0f;   ///< m/s
    float driftMinAngle = 15.0f;  ///< degrees of slide
    float jumpMinTime = 0.3f;     ///< seconds airborne before it counts as a jump

    std::string stuntString;  ///< stunts under way, one per line; empty when none
    float score = 0.0f;       ///< points of every finished stunt

    /// A finished stunt: its name ("Drift", "Jump" or the definition's name) and points.
    engine::Event<const std::string&, float> stuntCompleted;

    bool Drifting() const { return driftActive_; }
    bool Jumping() const { return jumpActive_; }
    /// Points of the drift and the jump under way.
    float DriftPoints() const { return driftPoints_; }
    float JumpPoints() const { return jumpPoints_; }

    void OnFixedUpdate() override;

private:
    void UpdateDrift(const VehicleBody& body, float dt);
    void UpdateAir(const VehicleBody& body, float dt);
    void Finish(const std::string& name, float points, float boostAmount);
    void RebuildString();

    bool driftActive_ = false;
    float driftTime_ = 0, driftPoints_ = 0, driftPause_ = 0;
    bool airborne_ = false;
    bool jumpActive_ = false;
    float airTime_ = 0, jumpPoints_ = 0;
    std::vector<float> turned_;  ///< radians turned about each stunt's axis in this flight
    std::vector<int> counts_;    ///< counts of each stunt in this flight
};

}  // namespace vehicle
