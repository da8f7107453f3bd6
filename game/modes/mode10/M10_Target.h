#pragma once
// A Mode 10 target zone: a trigger volume with its corner sensors. Holding the player's
// vehicle over every corner sensor for `triggerTime` seconds (3) wins the stage: the zone pays
// `reward` gold (level × 500 + 500) and shows the win prompt "胜利", whose confirm raises the
// level (the last level stays the last) and restarts the stage. A zone with no corner sensors
// counts the vehicle as fully inside whenever it is in the zone. Leaving the zone allows it to
// pay again.
//
// When it first updates the zone starts the stage's rules: 100 points (shown on the label),
// no failure, the level's reward. The hold counts physics steps: each step the vehicle is in
// the zone adds the step's length once, however many of the vehicle's colliders are inside;
// a step with an uncovered corner sensor starts the count again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/modes/mode10/M10_Target_Point.h"
#include "game/modes/mode10/PlayerContacts.h"

class M10_Target : public engine::Component {
public:
    std::vector<engine::Ref<M10_Target_Point>> targetPoints;  ///< the corner sensors (set by the level)
    bool allPonitTrigger = false;  ///< every corner sensor holds the player's vehicle
    int reward = 0;                ///< gold of this level, set when the zone first updates
    float triggerTime = 3.0f;      ///< seconds the vehicle must stay fully inside
    float triggerTimer = 0.0f;     ///< seconds held so far
    bool hasWin = false;           ///< this zone has paid out

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Pays the reward and shows the win prompt.
    void Win();
    bool EveryCornerHeld();

    PlayerContacts contacts_;
    double heldStep_ = -1.0;  ///< fixed-clock time of the last physics step counted
};
