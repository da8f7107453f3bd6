#pragma once
// The autoplay bot's race: the player's car gets the vehicle package's follow driver on the
// track's waypoints at full speed (a car that replaces it mid-stage gets one too), and the
// stage is decided when the kit's race is: "finished" with the player's place, or
// "knocked_out".

#include "game/stage/autoplay/AutoplayStrategy.h"

class RacingStrategy final : public AutoplayStrategy {
public:
    void Begin(RaceManager& race, const AutoplayOptions& options) override;
    std::optional<AutoplayOutcome> Update(RaceManager& race) override;

private:
    /// The player's car drives itself round the waypoints.
    static void Drive(RaceManager& race);
};
