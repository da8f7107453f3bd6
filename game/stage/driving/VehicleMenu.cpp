/*
 * Ties the driving panel to whichever vehicle `newVehicle` refers to. `Follow` switches the
 * vehicle and the camera, while the component references are looked up again as the panel runs:
 * body and transmission per frame, engine, stunt detector and steering preset per physics step.
 * The frame update reads the toggles and fills the gauges and texts; the physics step applies the
 * toggle values to the vehicle. Chase spawning stands apart and shares only the counter
 * `spawnedBot`.
 */
#include "game/stage/driving/VehicleMenu.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/widgets/CustomUI.h"
#include "vehicle/FlipControl.h"
#include "vehicle/Gearbox.h"
#include "vehicle/PropertyToggle.h"
#include "vehicle/StuntDetector.h"
#include "vehicle/Transmission.h"
#include "vehicle/VariableTransmission.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/VehicleGlobals.h"

using engine::Vector3;

namespace {

const char* PresetText(int preset) {
    if (preset == 0) return "Normal Steering";
    if (preset == 1) return "Skid Steering";
    return "Crab Steering";
}

void Show(const engine::Ref<engine::Label>& label) {
    if (label) label->Owner().SetActive(true);
}

}  // namespace

void VehicleMenu::OnStart() {
    Follow(engine::FindWithTag("Player"));
    if (engine::SceneObject* v = newVehicle.Get()) {
        vp = v->GetComponent<vehicle::VehicleBody>();
        trans = v->GetComponentInChildren<vehicle::Transmission>();
    }
    // The hook gets a callback that captures this panel; a car it reports goes through `ResetCar`
    // to `Follow`, and the next update refreshes `vp` and `trans`.
    ModeHooks::Current().OnMode11CarSelected(*this, [this](engine::Transform& t) { ResetCar(t); });
}

void VehicleMenu::ResetCar(engine::Transform& t) { Follow(&t.Owner()); }

void VehicleMenu::Follow(engine::SceneObject* vehicle) {
    newVehicle = vehicle;
    // A null vehicle clears `newVehicle` but leaves the camera's target as it was.
    if (vehicle && cam) cam->target = vehicle;
}

void VehicleMenu::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    // Searches by tag only while the reference is empty or its vehicle is gone, so a car set
    // through `ResetCar` is not overridden.
    if (!newVehicle) Follow(engine::FindWithTag("Player"));

    if (autoShiftToggle) autoShift = autoShiftToggle->IsOn();
    if (assistToggle) assist = assistToggle->IsOn();
    stuntMode = true;  // whatever the stunt toggle says
    if (camToggle && cam) cam->stayFlat = camToggle->IsOn();
    chaseCarSpawnTime = std::max(0.0f, chaseCarSpawnTime - dt);

    engine::SceneObject* current = newVehicle.Get();
    if (!current) return;
    vp = current->GetComponent<vehicle::VehicleBody>();
    trans = current->GetComponentInChildren<vehicle::Transmission>();
    if (!vp) return;

    // `engine` is filled by the physics step, so the gauges stay untouched until one has run with
    // a vehicle.
    if (const vehicle::VehicleEngine* e = engine.Get()) {
        if (rpmMeter) rpmMeter->SetValue(e->targetPitch);
        // The meter takes a fraction: a boost of 0.5 with a maximum of 2 shows 0.25. The test on
        // `maxBoost` avoids dividing by zero.
        if (e->maxBoost > 0.0f && boostMeter) boostMeter->SetValue(e->boost / e->maxBoost);
    }
    if (stunter) ShowStunt(dt);
    if (const vehicle::PropertyToggle* p = propertySetter.Get(); p && propertySetterText)
        propertySetterText->SetText(PresetText(p->Preset()));
}

void VehicleMenu::ShowStunt(float dt) {
    const vehicle::StuntDetector& detector = *stunter;
    if (!detector.stuntString.empty()) {
        // Restarted on each frame that has a stunt text, so the 2 s run from the stunt's end. At
        // 0.5 s a frame the text clears on the fourth frame without one.
        stuntEndTime = 2.0f;
        if (stuntText) stuntText->SetText(detector.stuntString);
        if (CustomUI* ui = CustomUI::Instance.Get()) ui->SetStunt(detector.stuntString, "");
    } else {
        // Clamping at 0 is what makes the exact comparison on the next line reliable.
        stuntEndTime = std::max(0.0f, stuntEndTime - dt);
        if (stuntEndTime == 0.0f && stuntText) stuntText->SetText("");
    }
    if (scoreText) scoreText->SetText("Score: " + engine::FormatThousands(detector.score));
}

void VehicleMenu::OnFixedUpdate() {
    engine::SceneObject* current = newVehicle.Get();
    if (!current) return;

    if (vehicle::Transmission* t = trans.Get()) {
        t->automatic = autoShift;
        if (auto* body = current->GetComponent<vehicle::VehicleBody>()) body->brakeIsReverse = autoShift;
        if (auto* box = dynamic_cast<vehicle::Gearbox*>(t)) {
            gearbox = box;
        } else if (auto* variable = dynamic_cast<vehicle::VariableTransmission*>(t)) {
            varTrans = variable;
            // With a variable transmission the brake also reverses in manual mode, overriding the
            // `autoShift` value set just above.
            if (!autoShift && vp) vp->brakeIsReverse = true;
        }
    }
    if (auto* aid = current->GetComponent<vehicle::VehicleAssist>()) aid->SetEnabled(assist);
    auto* flip = current->GetComponent<vehicle::FlipControl>();
    auto* detector = current->GetComponent<vehicle::StuntDetector>();
    if (flip && detector) {
        // Assist off means zero flip power and no flip stopping; rotation correction is zero in
        // both cases.
        flip->flipPower = assist ? Vector3(10.0f, 10.0f, -10.0f) : Vector3::Zero;
        flip->rotationCorrection = Vector3::Zero;
        flip->stopFlip = assist;
        // Taken only from a vehicle that has both flip control and detector; otherwise the
        // previous reference stays.
        stunter = detector;
    }
    engine = current->GetComponentInChildren<vehicle::VehicleEngine>();
    propertySetter = current->GetComponent<vehicle::PropertyToggle>();
    Show(stuntText);
    Show(scoreText);
}

void VehicleMenu::SpawnBot() {
    spawnedBot += 1;
    const int r = engine::Random::Range(0, static_cast<int>(spawnRobotTrans.size()));
    // The press is counted first: presses 1 and 2 pass with counts 1 and 2, and the third makes 3
    // and hides the control.
    if (spawnedBot > 2) {
        if (bot) bot->SetActive(false);
        return;
    }
    const engine::SceneObject* point =
        r < static_cast<int>(spawnRobotTrans.size()) ? spawnRobotTrans[r].Get() : nullptr;
    if (!point) {
        engine::Log::Warning("No chase vehicle spawn point (spawnRobotTrans)", Owner().Name());
        return;
    }
    SpawnChaseAt(point->GetTransform().Position() + Vector3(0.0f, 0.0f, 5.0f));
}

engine::Routine VehicleMenu::SpawnChaseVehicle() {
    co_await engine::WaitSeconds{3.0f};
    // Counted after the wait and on the same counter as `SpawnBot`, so both ways of spawning share
    // the limit of two.
    spawnedBot += 1;
    if (spawnedBot > 2) {
        if (bot) bot->SetActive(false);
        co_return;
    }
    SpawnChaseAt(spawnPoint);
}

void VehicleMenu::SpawnChaseAt(Vector3 position) {
    const engine::SceneObject* original = chaseVehicleDamage.Get();
    if (!original) {
        engine::Log::Warning("No chase vehicle template (chaseVehicleDamage)", Owner().Name());
        return;
    }
    // `spawnRot` serves as a forward direction here, not as a set of angles.
    engine::Instantiate(*original, position, engine::Quaternion::LookRotation(spawnRot, vehicle::VehicleGlobals::Up()));
}
