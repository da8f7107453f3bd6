#pragma once
// A player for the road run that steers by pressing the keys of the "Horizontal" axis, as a
// person at the keyboard would: it picks the lane ahead with no obstacle (preferring figures
// to hit), heads for it without touching the walls, and after game over presses "Retry" once
// `retryAfter` seconds have passed. Put it on the car; `zem_game --scene Game --autoplay`
// adds it through InstallRoadRunAutoplay.

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {
class Engine;
}

class RoadRunBot : public engine::Component {
public:
    int lanes = 3;             ///< lanes across the road, centred on z = roadCentreZ
    float laneSpacing = 4.0f;  ///< metres between lane centres
    float roadCentreZ = 0.0f;
    float lookAhead = 45.0f;  ///< metres ahead it watches for obstacles and figures
    float retryAfter = 3.0f;  ///< real seconds after game over before it presses "Retry"

    /// The z the bot is heading for.
    float TargetZ() const { return targetZ_.value; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    float ChooseLane(engine::Vector3 carPosition, float speed) const;
    void Steer(float headingZ, float targetHeadingZ);
    void Hold(engine::KeyCode key, bool& held, bool down);
    void PressRetry();

    engine::NotCopied<float> targetZ_;
    engine::NotCopied<float> lastHeadingZ_;
    engine::NotCopied<float> overFor_;
    engine::NotCopied<bool> retried_;
    engine::NotCopied<bool> leftHeld_;
    engine::NotCopied<bool> rightHeld_;
};

/// Puts a RoadRunBot on the car each time the scene "Game" loads in `engine`.
void InstallRoadRunAutoplay(engine::Engine& engine);
