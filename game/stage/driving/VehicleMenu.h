#pragma once
// The stage's driving panel (not the garage of the menu scene): it keeps the follow camera,
// the gauges and the stunt texts on the current player vehicle (the object tagged "Player",
// or the car the Mode 11 roster brought in), applies the gearbox and assist toggles to it
// every physics step, hands the stunt under way to the stunt pop-up, and spawns up to two
// chase vehicles from the spawn-bot control (a third press hides the control).
//
// Designer data: the UI references, the chase spawn points `spawnRobotTrans`, the heading
// `spawnRot`, the chase template `chaseVehicleDamage` and the control `bot`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace vehicle {
class Gearbox;
class PropertyToggle;
class StuntDetector;
class Transmission;
class VariableTransmission;
class VehicleBody;
class VehicleCamera;
class VehicleEngine;
}  // namespace vehicle

class VehicleMenu final : public engine::Component {
public:
    engine::Ref<vehicle::VehicleCamera> cam;                 ///< the follow camera kept on the vehicle
    engine::Vector3 spawnPoint;                              ///< where the routine spawn puts a chase vehicle
    engine::Vector3 spawnRot;                                ///< heading of spawned chase vehicles
    std::vector<engine::Ref<engine::SceneObject>> vehicles;  ///< kept for the scene; not read here
    engine::Ref<engine::SceneObject> chaseVehicle;           ///< kept for the scene; not read here
    engine::Ref<engine::SceneObject> chaseVehicleDamage;     ///< template of the chase vehicle
    float chaseCarSpawnTime = 0.0f;                          ///< counts down to 0; nothing else follows from it
    engine::Ref<engine::SceneObject> newVehicle;             ///< the current player vehicle
    bool autoShift = false;
    bool assist = false;
    bool stuntMode = false;
    engine::Ref<engine::Toggle> autoShiftToggle;
    engine::Ref<engine::Toggle> assistToggle;
    engine::Ref<engine::Toggle> stuntToggle;  ///< shown; stunt mode is on whatever it says
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Label> gearText;
    engine::Ref<engine::Slider> rpmMeter;
    engine::Ref<engine::Slider> boostMeter;
    engine::Ref<engine::Label> propertySetterText;
    engine::Ref<engine::Label> stuntText;
    engine::Ref<engine::Label> scoreText;
    engine::Ref<engine::Toggle> camToggle;  ///< the camera's stay-flat option, when present
    engine::Ref<vehicle::VehicleBody> vp;
    float stuntString = 0.0f;              ///< kept for the scene; not read here
    engine::Ref<engine::SceneObject> bot;  ///< the spawn-bot control
    int spawnedBot = 0;                    ///< presses of the spawn-bot control so far
    engine::Ref<vehicle::VehicleEngine> engine;
    engine::Ref<vehicle::Transmission> trans;
    engine::Ref<vehicle::Gearbox> gearbox;
    engine::Ref<vehicle::VariableTransmission> varTrans;
    engine::Ref<vehicle::StuntDetector> stunter;
    float stuntEndTime = 1.0f;  ///< seconds the last stunt text stays after the stunt ends
    engine::Ref<vehicle::PropertyToggle> propertySetter;
    std::vector<engine::Ref<engine::SceneObject>> spawnRobotTrans;  ///< chase spawn points

    /// The panel follows `t`'s vehicle from now on (the Mode 11 car-selected event).
    void ResetCar(engine::Transform& t);
    /// Spawns a chase vehicle 5 m beyond a random chase spawn point (bound to `bot`); from
    /// the third press on it hides `bot` instead.
    void SpawnBot();
    /// The same spawn at `spawnPoint`, after 3 s (a routine; nothing starts it).
    engine::Routine SpawnChaseVehicle();

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SpawnBot", &VehicleMenu::SpawnBot);
    }

private:
    /// Makes `vehicle` the current one and puts the camera on it.
    void Follow(engine::SceneObject* vehicle);
    /// A chase vehicle from `chaseVehicleDamage` at `position`, heading along `spawnRot`.
    void SpawnChaseAt(engine::Vector3 position);
    void ShowStunt(float dt);
};
