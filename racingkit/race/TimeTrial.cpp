/*
 * Reads the racer's completed laps one by one and keeps the last and best times; lapsTimed is the
 * index of the next lap to read.
 */
#include "racingkit/race/TimeTrial.h"

#include "racingkit/race/RaceManager.h"

namespace racingkit {

float TimeTrial::CurrentLapTime() const {
    const RaceManager* race = RaceManager::instance.Get();
    const Racer* racer = GetComponent<Racer>();
    if (!race || !racer) return 0.0f;
    return race->RaceTime() - racer->progress.LapStartTime();
}

void TimeTrial::OnFixedUpdate() {
    const Racer* racer = GetComponent<Racer>();
    if (!racer) return;
    const auto& laps = racer->progress.LapTimes();
    while (lapsTimed < static_cast<int>(laps.size())) {
        lastLapTime = laps[static_cast<size_t>(lapsTimed++)];
        // A best time of 0 means none yet, so the first lap sets it.
        if (bestLapTime == 0.0f || lastLapTime < bestLapTime) {
            bestLapTime = lastLapTime;
            OnNewBestLap.Invoke(bestLapTime);
        }
    }
}

}  // namespace racingkit
