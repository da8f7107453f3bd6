#pragma once
// A car taking part in a race (the player's or an opponent): its name in the standings, its
// progress, and how its race ended. The stage manager adds it to every car it spawns and
// advances it each fixed step; a car without vehicle parts (an object moved by code) races
// as well, it just cannot be held.

#include <string>

#include "engine/core/Component.h"
#include "racingkit/race/RacerProgress.h"

namespace racingkit {

class Racer : public engine::Component {
public:
    std::string racerName;  ///< shown in the standings
    bool isPlayer = false;
    int spawnOrder = 0;     ///< order in which the stage manager added it (ties in the standings)

    RacerProgress progress;
    int rank = 0;           ///< place in the standings, from 1; 0 before the first ranking
    bool finished = false;
    float finishTime = 0;   ///< race time of the finish, seconds
    int finishOrder = 0;    ///< 1 for the first racer to finish
    bool knockedOut = false;
    int knockOutOrder = 0;  ///< 1 for the first racer out

    /// Holds the car (race countdown): its vehicle brakes and ignores the throttle and its
    /// computer driver pauses; releasing gives both back.
    void Hold(bool held);
    bool Held() const { return held_; }
    /// Still in the race: neither finished nor out.
    bool Racing() const { return !finished && !knockedOut; }

private:
    bool held_ = false;
    bool driverPaused_ = false;  ///< the hold switched the computer driver off
};

}  // namespace racingkit
