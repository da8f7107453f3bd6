#pragma once
// What decides a race of one type: when a racer is done, who is out, and the race's own
// clock where it has one. The stage manager owns one rule object for its race type and calls
// it at the points below; the rules change racers only through the manager (FinishRacer,
// KnockOut), so events and rewards go out the same way for every type.

#include <memory>

#include "racingkit/race/RaceEnums.h"

namespace racingkit {

class RaceManager;
class Racer;

class RaceRules {
public:
    virtual ~RaceRules() = default;

    /// The countdown is over and the race begins (once per stage).
    virtual void Begin(RaceManager& /*race*/) {}
    /// `racer` passed a checkpoint in order (the start line included).
    virtual void CheckpointPassed(RaceManager& /*race*/, Racer& /*racer*/) {}
    /// `racer` completed a lap.
    virtual void LapCompleted(RaceManager& /*race*/, Racer& /*racer*/) {}
    /// Every fixed step of the race, after the racers moved on; `dt` in seconds.
    virtual void Step(RaceManager& /*race*/, float /*dt*/) {}
    /// `racer`, still racing, has done what the race asks and finishes now.
    virtual bool Done(const RaceManager& race, const Racer& racer) const = 0;
    /// Seconds left on the race's own clock (a checkpoint timer, the next elimination);
    /// negative when the race has none.
    virtual float Timer() const { return -1.0f; }
};

/// The rules of a race type.
std::unique_ptr<RaceRules> MakeRaceRules(RaceType type);

}  // namespace racingkit
