#pragma once
// The Mode 10 penalty sensor: a trigger volume carried by the player's vehicle (a child of the
// vehicle template). Touching an obstacle tagged "M10_MinusScore" costs 10 points, at most once
// per `MinusCooldown` seconds (0.5) counted on one timer shared by every sensor. The sensor's
// object stays active only in Mode 10 stages (decided when it is created).

#include "engine/core/Component.h"

class M10_MinusScoreCollider : public engine::Component {
public:
    struct State {
        float MinusTimer = 0.0f;  ///< seconds since the last penalty, shared by every sensor
    };
    static State state;
    static inline float& MinusTimer = state.MinusTimer;

    /// The tag of the obstacles that cost points.
    static constexpr const char* kObstacleTag = "M10_MinusScore";
    /// Points one touch costs.
    static constexpr int kPenalty = 10;

    float MinusCooldown = 0.5f;  ///< minimum seconds between two penalties
    bool startTimer = true;      ///< cleared at each penalty; nothing reads it

    void OnCreate() override;
    /// Every live sensor adds the frame's time to the shared timer.
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
