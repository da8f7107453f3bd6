#pragma once
// The autoplay bot's police chase (Mode 8): the player's police car hunts the nearest fleeing
// vehicle (tagged "AviodAI") with a PursuitDriver, its touch and tilt relay switched off. The stage is decided "caught"
// when the car comes within `kCatchDistance` of a fugitive, or "escaped" when none is caught within `kChaseSeconds` of
// game time (counted from the first fugitive seen); "no_fugitive" when none turns up in `kWaitSeconds`.
//
// Register() puts it in the bot's table for Mode 8 (program wiring, at start-up).

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/stage/autoplay/AutoplayStrategy.h"

class ChaseBotStrategy final : public AutoplayStrategy {
public:
    static constexpr float kCatchDistance = 7.0f;  ///< metres between the two cars' origins
    static constexpr float kChaseSeconds = 150.0f;
    static constexpr float kWaitSeconds = 20.0f;

    static void Register();

    void Begin(RaceManager& race, const AutoplayOptions& options) override;
    std::optional<AutoplayOutcome> Update(RaceManager& race) override;

private:
    /// The player's current car gets its pursuit driver (a car brought in later too).
    void Pursue(RaceManager& race);

    engine::Ref<engine::SceneObject> car_;
    double begun_ = 0.0;
    double firstSeen_ = -1.0;
};
