/*
 * Keeps one entry per racer and turns race progress into places. Update copies the state of living
 * racers into their entries, sorts them with Ahead and writes the places back, so RankOf and
 * Ranked show the order as of the last Update.
 */
#include "racingkit/race/Standings.h"

#include <algorithm>

namespace racingkit {

namespace {

/// 0 finished, 1 racing, 2 out.
int Group(const StandingEntry& e) { return e.finished ? 0 : (e.knockedOut ? 2 : 1); }

void Read(StandingEntry& e, const Racer& r, std::span<const CheckpointGate> gates) {
    e.name = r.racerName;
    e.isPlayer = r.isPlayer;
    e.passes = r.progress.Passes();
    e.finished = r.finished;
    e.finishOrder = r.finishOrder;
    e.knockedOut = r.knockedOut;
    e.knockOutOrder = r.knockOutOrder;
    if (gates.empty()) {
        e.distanceToNext = 0.0f;
    } else {
        const auto next = static_cast<size_t>(r.progress.NextGate(static_cast<int>(gates.size())));
        e.distanceToNext = engine::Vector3::Distance(r.progress.Position(), gates[next].position);
    }
}

}  // namespace

void Standings::Add(Racer& racer) {
    for (const auto& e : entries_)
        if (e.racer == &racer) return;
    StandingEntry e;
    e.racer = &racer;
    e.spawnOrder = racer.spawnOrder;
    // Without gates the distance reads 0; the first Update with gates fills it in.
    Read(e, racer, {});
    entries_.push_back(std::move(e));
}

bool Standings::Ahead(const StandingEntry& a, const StandingEntry& b) {
    const int ga = Group(a), gb = Group(b);
    if (ga != gb) return ga < gb;
    if (ga == 0 && a.finishOrder != b.finishOrder) return a.finishOrder < b.finishOrder;
    // The reverse of the finishing order: whoever went out third ranks ahead of whoever went out
    // second.
    if (ga == 2 && a.knockOutOrder != b.knockOutOrder) return a.knockOutOrder > b.knockOutOrder;
    if (ga == 1) {
        if (a.passes != b.passes) return a.passes > b.passes;
        if (a.distanceToNext != b.distanceToNext) return a.distanceToNext < b.distanceToNext;
    }
    return a.spawnOrder < b.spawnOrder;
}

void Standings::Update(std::span<const CheckpointGate> gates) {
    for (auto& e : entries_)
        if (Racer* r = e.racer.Get()) Read(e, *r, gates);
    std::stable_sort(entries_.begin(), entries_.end(), Ahead);
    int place = 0;
    // Entries of destroyed racers still take up a place: if the second of three is gone, the
    // living ones get ranks 1 and 3.
    for (auto& e : entries_) {
        ++place;
        if (Racer* r = e.racer.Get()) r->rank = place;
    }
}

int Standings::RankOf(const Racer& racer) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].racer == &racer) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace racingkit
