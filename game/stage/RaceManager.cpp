/*
 * Puts the player's vehicle into the stage and sets the scene up for the current mode and level.
 * SpawnPlayer drives the work: it asks ModeSpawnPoint for a place, falls back to the kit's points
 * on nullptr, moves the robot anchor, switches the level objects, then makes the vehicle and hands
 * it to the race-data tracker. CurrentMode and Level are read at that moment, so they have to be
 * set before the spawn. SpawnRobot reads the anchor SpawnPlayer has moved, so robots stand near
 * the player only when it runs afterwards.
 */
#include "game/stage/RaceManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/ResourceManager.h"

using engine::Log;
using engine::SceneObject;
using engine::Vector3;

RaceManager::State RaceManager::state;

namespace {

// Defined after `state`, because objects in one source file are initialised in order and this one
// is given `state`.
const engine::ClassStateReset kReset{"RaceManager (game)", RaceManager::state};

bool IsMode(GameContentModeEnum mode) {
    return mode >= GameContentModeEnum::Mode1 && mode <= GameContentModeEnum::Mode11;
}

}  // namespace

void RaceManager::OnCreate() {
    instance = this;
    // The kit's part: its own instance, then the scene's DataLoader (the game's, below).
    racingkit::RaceManager::OnCreate();
}

void RaceManager::OnDestroy() {
    // Clears the reference only if it is still this manager's: another manager's OnCreate may
    // already have replaced it.
    if (instance == this) instance = nullptr;
    racingkit::RaceManager::OnDestroy();
}

RaceManager::SpawnList* RaceManager::PlayerSpawnerTrans(GameContentModeEnum mode) {
    switch (mode) {
        case GameContentModeEnum::Mode1:
            return &Mode1PlayerSpawnerTrans;
        case GameContentModeEnum::Mode2:
            return &Mode2PlayerSpawnerTrans;
        case GameContentModeEnum::Mode3:
            return &Mode3PlayerSpawnerTrans;
        case GameContentModeEnum::Mode4:
            return &Mode4PlayerSpawnerTrans;
        case GameContentModeEnum::Mode5:
            return &Mode5PlayerSpawnerTrans;
        case GameContentModeEnum::Mode6:
            return &Mode6PlayerSpawnerTrans;
        case GameContentModeEnum::Mode7:
            return &Mode7PlayerSpawnerTrans;
        case GameContentModeEnum::Mode8:
            return &Mode8PlayerSpawnerTrans;
        case GameContentModeEnum::Mode9:
            return &Mode9PlayerSpawnerTrans;
        case GameContentModeEnum::Mode10:
            return &Mode10PlayerSpawnerTrans;
        case GameContentModeEnum::Mode11:
            return &Mode11PlayerSpawnerTrans;
        case GameContentModeEnum::Default:
            break;
    }
    // Reached by Default and by a number that names no enumerator. The switch has no default
    // label, so a compiler can warn when a new mode is not handled.
    return nullptr;
}

SceneObject* RaceManager::ModeSpawnPoint() {
    // The Mode 1 list switches the mode spawn points on for every mode.
    if (Mode1PlayerSpawnerTrans.empty() || !IsMode(CurrentMode)) return nullptr;
    SpawnList* list = PlayerSpawnerTrans(CurrentMode);
    if (!list || list->empty()) {
        Log::Error(engine::Format("No player spawn point for {0}: the kit's spawn point is used", CurrentMode),
                   Owner().Name());
        return nullptr;
    }
    // Level picks the entry in Modes 1 to 9; Modes 10 and 11 take their index from the mode hooks
    // instead.
    int index = Level;
    if (CurrentMode == GameContentModeEnum::Mode10) index = ModeHooks::Current().Mode10Level();
    if (CurrentMode == GameContentModeEnum::Mode11) index = ModeHooks::Current().Mode11CarIndex();
    // A list shorter than the index gives its last entry; a stored level below 0 its first.
    const int count = static_cast<int>(list->size());
    // The list is not empty here, so the upper bound is at least 0. With 3 entries, index 5 gives
    // entry 2 and index -1 gives entry 0.
    const int entry = std::clamp(index, 0, count - 1);
    SceneObject* point = (*list)[static_cast<size_t>(entry)].Get();
    if (!point)
        Log::Error(
            engine::Format("Player spawn point {0} of {1} is gone: the kit's spawn point is used", entry, CurrentMode),
            Owner().Name());
    return point;
}

SceneObject* RaceManager::SpawnPlayer(SceneObject& spawnPoint) {
    SceneObject* at = ModeSpawnPoint();
    // A mode spawn point wins over the time-trial start, which in turn wins over the grid slot
    // passed in by the kit.
    if (!at)
        at = _raceType == racingkit::RaceType::TimeTrial && timeTrialStartPoint ? timeTrialStartPoint.Get()
                                                                                : &spawnPoint;
    const engine::Transform& s = at->GetTransform();
    const Vector3 position = s.Position();

    // The anchor moves only in a stage that has robot templates; otherwise it stays where the
    // scene put it.
    if (!robotPrefabList.empty() && robotSpawnerTrans) robotSpawnerTrans->GetTransform().SetPosition(position);
    ShowSpeedBumps();
    ShowMode10Layout();

    SceneObject* vehicle = CreatePlayerVehicle(position, s.Rotation());
    // Setting the point together with the car makes the next distance step start at the spawn, so
    // the jump to it is not counted as driven. If no vehicle was made, currentCar is null and the
    // tracker adds no distance.
    if (ResourceManager* tracker = ResourceManager::Instance()) {
        tracker->currentPoint = position;
        tracker->currentCar = vehicle;
    }
    if (vehicle) AddRaceTypeComponents(*vehicle);
    return vehicle;
}

void RaceManager::ShowSpeedBumps() {
    // The index is compared with Level without clamping, unlike the spawn entry: with 3 groups,
    // Level 1 shows the second, and Level 3 hides them all.
    for (size_t k = 0; k < Mode6JiansudaiGO.size(); ++k)
        if (SceneObject* group = Mode6JiansudaiGO[k].Get()) group->SetActive(static_cast<int>(k) == Level);
}

void RaceManager::ShowMode10Layout() {
    if (Model10LevelGO.size() < 2) return;
    // All layouts go off before the index is checked, so an index without a layout leaves none
    // active and logs an error.
    for (const auto& layout : Model10LevelGO)
        if (layout) layout->SetActive(false);
    const int index = CurrentMode == GameContentModeEnum::Mode10 ? ModeHooks::Current().Mode10Level() : 0;
    if (index < 0 || index >= static_cast<int>(Model10LevelGO.size()) || !Model10LevelGO[static_cast<size_t>(index)]) {
        Log::Error(engine::Format("No Mode 10 layout {0} in the stage", index), Owner().Name());
        return;
    }
    Model10LevelGO[static_cast<size_t>(index)]->SetActive(true);
}

void RaceManager::SpawnRobot(int count) {
    if (count <= 0 || robotPrefabList.empty()) return;
    if (!robotSpawnerTrans) {
        Log::Error("No robot anchor: no robots are spawned", Owner().Name());
        return;
    }
    const Vector3 anchor = robotSpawnerTrans->GetTransform().Position();
    // The template count caps the robots: a count of 5 with 3 templates makes at most 3, each from
    // a different template.
    for (int i = 0; i < count && i < static_cast<int>(robotPrefabList.size()); ++i) {
        const SceneObject* robot = robotPrefabList[static_cast<size_t>(i)].Get();
        if (!robot) continue;
        // The step follows the slot number, so an empty slot leaves a gap: robots 0 and 2 stand 10
        // and 30 along x and z even when slot 1 is empty.
        const float step = 10.0f * static_cast<float>(i + 1);
        engine::Instantiate(*robot, anchor + Vector3(step, 1.0f, step), engine::Quaternion::Identity);
    }
}

void RaceManager::SpawnFugitive(int count) {
    if (CurrentMode != GameContentModeEnum::Mode8) return;
    if (FugitivesSpawnTransforms.empty()) {
        Log::Error("No fugitive spawn points: no fugitives are spawned", Owner().Name());
        return;
    }
    // One draw serves the whole call, so every fugitive made by it shares the same point.
    const int r = engine::Random::Range(0, static_cast<int>(FugitivesSpawnTransforms.size()));
    const SceneObject* point = FugitivesSpawnTransforms[static_cast<size_t>(r)].Get();
    if (!point) {
        Log::Error(engine::Format("Fugitive spawn point {0} is gone", r), Owner().Name());
        return;
    }
    const Vector3 position = point->GetTransform().Position();
    for (int i = 0; i < count && i < static_cast<int>(robotPrefabList.size()); ++i)
        if (const SceneObject* fugitive = robotPrefabList[static_cast<size_t>(i)].Get())
            engine::Instantiate(*fugitive, position, engine::Quaternion::Identity);
}
