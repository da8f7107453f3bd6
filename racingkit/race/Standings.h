#pragma once
// The order of the racers: finished racers first (in finishing order), then those still
// racing by checkpoints passed and, between equals, by distance to their next checkpoint;
// racers who are out come last, the latest out first. Equal keys keep the spawn order, so
// the ranking is the same on every run.
//
// An entry outlives its racer: when a racer's object is destroyed its entry keeps its last
// place and name, and reads an empty handle, so whoever draws the standings decides what to
// show in its place.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "racingkit/race/CheckpointGate.h"
#include "racingkit/race/Racer.h"

namespace racingkit {

struct StandingEntry {
    engine::Ref<Racer> racer;  ///< empty once the racer's object is gone
    std::string name;          ///< the racer's name when last seen
    bool isPlayer = false;
    int spawnOrder = 0;
    int passes = 0;
    float distanceToNext = 0;  ///< metres to the next checkpoint when last seen
    bool finished = false;
    int finishOrder = 0;
    bool knockedOut = false;
    int knockOutOrder = 0;
};

class Standings {
public:
    void Clear() { entries_.clear(); }
    /// Adds a racer at the end (a racer already listed is left where it is).
    void Add(Racer& racer);
    /// Reads every living racer's progress, sorts, and writes each living racer's `rank`.
    void Update(std::span<const CheckpointGate> gates);
    /// Entries in ranking order.
    const std::vector<StandingEntry>& Ranked() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    /// 1-based place of a racer, 0 when it is not listed.
    int RankOf(const Racer& racer) const;

    /// The ranking rule: true when `a` is ahead of `b`.
    static bool Ahead(const StandingEntry& a, const StandingEntry& b);

private:
    std::vector<StandingEntry> entries_;
};

}  // namespace racingkit
