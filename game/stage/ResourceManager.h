#pragma once
// The race-data tracker: how long (whole seconds of game time) and how far (whole metres,
// summed over one-second samples) the player has driven this stage, and the gold that is
// worth: 5 gold per full 6 seconds and 1 gold per full 10 metres. One per stage scene.
//
// It samples the player's vehicle on the first frame at or after each full second (a frame
// that samples does not add its delta). Distance is the sum of the whole-metre straight
// steps between samples, so curves count as chords, the fraction of each step is dropped
// and a teleport counts as driven. The stage manager sets `currentPoint` and `currentCar`
// at every spawn. CaculateAddGold is called by the stage UI's Restart and Exit; ResetData
// (bound in the scene) credits the computed gold and starts counting again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class ResourceManager : public engine::Component {
public:
    struct State {
        engine::Ref<ResourceManager> instance;
    };
    static State state;

    /// The live tracker, nullptr when there is none.
    static ResourceManager* Instance() { return state.instance.Get(); }

    int currentRaceTime = 0;                      ///< whole seconds since counting started
    int raceStartTime = 0;                        ///< game time (whole seconds) when counting started
    int currentRaceDis = 0;                       ///< metres driven
    int raceStartDis = 0;                         ///< set to 0 when the tracker first updates; nothing else uses it
    float time = 1.0f;                            ///< sampling period, seconds
    float timer = 0.0f;                           ///< seconds since the last sample
    engine::Vector3 currentPoint;                 ///< vehicle position at the last sample
    engine::Ref<engine::SceneObject> currentCar;  ///< the player's vehicle
    int addGoldNum = 0;                           ///< gold computed by CaculateAddGold

    /// One sample: the time since counting started, and the whole metres since the last one.
    void RefreshData();
    /// addGoldNum = (currentRaceTime / 6) × 5 + currentRaceDis / 10 (whole divisions).
    void CaculateAddGold();
    /// Credits addGoldNum to the wallet and starts counting again.
    void ResetData();

    /// The gold the arithmetic gives for a time and a distance.
    static int GoldFor(int raceSeconds, int raceMetres);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("RefreshData", &ResourceManager::RefreshData);
        t.Add("CaculateAddGold", &ResourceManager::CaculateAddGold);
        t.Add("ResetData", &ResourceManager::ResetData);
    }
};
