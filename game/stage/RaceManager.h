#pragma once
// The game's stage manager: the racing kit's manager with the game's modes. One stage scene
// serves all eleven modes, so the manager holds every mode's player spawn points (one per
// level; Mode 11: one per roster car) and the level objects, and the class-level
// `CurrentMode` and `Level` decide which of them take part.
//
// Spawning the player (SpawnPlayer, called by the kit's SpawnRacers for the player's grid
// slot): the spawn point of the mode and level when the Mode 1 list has entries (a scene
// whose Mode 1 list is empty uses the kit's spawn points for every mode), else the kit's;
// then the robot anchor moves there, the speed-bump group of the level alone is active, the
// Mode 10 layout of the Mode 10 level (entry 0 in other modes) alone is active when there
// are at least two layouts, the vehicle is made, and the race-data tracker is told where it
// starts. SpawnRobot and SpawnFugitive have no caller in code: the scene binds them (the
// start event of a RobotManager).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/stage/GameContentModeEnum.h"
#include "racingkit/race/RaceManager.h"

class RaceManager : public racingkit::RaceManager {
public:
    struct State {
        engine::Ref<RaceManager> instance;                             ///< the live stage manager
        GameContentModeEnum CurrentMode = GameContentModeEnum::Mode1;  ///< mode of the running stage
        int Level = 0;                                                 ///< zero-based level of the running stage
    };
    static State state;
    static inline engine::Ref<RaceManager>& instance = state.instance;
    static inline GameContentModeEnum& CurrentMode = state.CurrentMode;
    static inline int& Level = state.Level;

    using SpawnList = std::vector<engine::Ref<engine::SceneObject>>;

    // ---- player spawn points per mode, one entry per level ----
    SpawnList Mode1PlayerSpawnerTrans;
    SpawnList Mode2PlayerSpawnerTrans;
    SpawnList Mode3PlayerSpawnerTrans;
    SpawnList Mode4PlayerSpawnerTrans;
    SpawnList Mode5PlayerSpawnerTrans;
    SpawnList Mode6PlayerSpawnerTrans;
    SpawnList Mode7PlayerSpawnerTrans;
    SpawnList Mode8PlayerSpawnerTrans;
    SpawnList Mode9PlayerSpawnerTrans;
    SpawnList Mode10PlayerSpawnerTrans;
    SpawnList Mode11PlayerSpawnerTrans;  ///< one per Mode 11 roster car

    // ---- level objects ----
    SpawnList Mode6JiansudaiGO;  ///< speed-bump groups, one per level (in every mode)
    SpawnList Model10LevelGO;    ///< Mode 10 level layouts, one per level

    // ---- robots and fugitives ----
    SpawnList robotPrefabList;                           ///< robot templates, also used for fugitives
    engine::Ref<engine::SceneObject> robotSpawnerTrans;  ///< robot anchor, moved to the player's spawn
    SpawnList FugitivesSpawnTransforms;                  ///< candidate fugitive spawn points
    std::vector<int> hasSpawnerRobotIndex;               ///< declared for the scene; nothing reads it

    /// The spawn list of `mode`; nullptr for Default or a number outside Mode1 … Mode11.
    SpawnList* PlayerSpawnerTrans(GameContentModeEnum mode);
    /// The spawn point the player gets in the current mode and level, or nullptr when the
    /// kit's spawn points apply (an empty Mode 1 list, or no usable entry).
    engine::SceneObject* ModeSpawnPoint();

    /// Up to `count` robots, robot i (from 0) at the anchor + (10·(i+1), 1, 10·(i+1)).
    void SpawnRobot(int count);
    /// Mode 8 only: up to `count` fugitives, all at one randomly chosen fugitive point.
    void SpawnFugitive(int count);

    void OnCreate() override;
    void OnDestroy() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SpawnRobot", &RaceManager::SpawnRobot);
        t.Add("SpawnFugitive", &RaceManager::SpawnFugitive);
    }

protected:
    engine::SceneObject* SpawnPlayer(engine::SceneObject& spawnPoint) override;

private:
    /// Only the speed-bump group of the level is active.
    void ShowSpeedBumps();
    /// With two layouts or more: only the Mode 10 level's layout (entry 0 in other modes).
    void ShowMode10Layout();
};
