/*
 * Measures a stage's driving time and distance and turns them into gold. OnUpdate samples through
 * RefreshData, CaculateAddGold prices the latest sample, and ResetData pays out that stored
 * amount, so it must come after CaculateAddGold. Conversions to int go through Truncated, which
 * keeps them in range.
 */
#include "game/stage/ResourceManager.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"
#include "game/stage/RaceDataCadence.h"
#include "racingkit/economy/PlayerData.h"

ResourceManager::State ResourceManager::state;

namespace {

const engine::ClassStateReset kReset{"ResourceManager", ResourceManager::state};

/// Truncates toward zero into an int; values beyond the range stop at its ends.
int Truncated(double value) {
    // Only NaN differs from itself; it is caught first because converting it to int is undefined.
    if (!(value == value)) return 0;  // NaN
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Adding as long long avoids int overflow before the clamp.
int ClampedSum(long long a, long long b) { return Truncated(static_cast<double>(a + b)); }

int GameSeconds() { return Truncated(engine::Time::GameTime()); }

}  // namespace

void ResourceManager::OnCreate() { state.instance = this; }

void ResourceManager::OnDestroy() {
    if (state.instance == this) state.instance = nullptr;
}

void ResourceManager::OnStart() {
    raceStartTime = GameSeconds();
    raceStartDis = 0;
}

void ResourceManager::OnUpdate() {
    if (RaceDataDue(time, timer)) RefreshData();
}

void ResourceManager::RefreshData() {
    // Subtracts before truncating: a start of 12 and a game time of 15.9 give 3.
    currentRaceTime = Truncated(static_cast<double>(engine::Time::GameTime()) - raceStartTime);
    // Before the first spawn there is nothing to measure.
    engine::SceneObject* car = currentCar.Get();
    if (!car) return;
    const engine::Vector3 position = car->GetTransform().Position();
    // Each step is truncated on its own: three steps of 4.9 m add 12, not 14.
    currentRaceDis = ClampedSum(currentRaceDis, Truncated(engine::Vector3::Distance(position, currentPoint)));
    currentPoint = position;
}

int ResourceManager::GoldFor(int raceSeconds, int raceMetres) {
    // 65 seconds and 347 metres give 10 × 5 + 34 = 84 gold.
    return ClampedSum(static_cast<long long>(raceSeconds / 6) * 5, raceMetres / 10);
}

void ResourceManager::CaculateAddGold() { addGoldNum = GoldFor(currentRaceTime, currentRaceDis); }

void ResourceManager::ResetData() {
    // Nothing earned, nothing to credit (and no balance written for a player who has none).
    if (addGoldNum != 0) racingkit::PlayerData::AddCurrency(addGoldNum);
    // currentPoint is kept, so the next step still starts at the last sampled position.
    raceStartTime = GameSeconds();
    currentRaceDis = 0;
}
