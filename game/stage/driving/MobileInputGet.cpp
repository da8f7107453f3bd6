/*
 * Copies the on-screen input into the vehicle body each physics step and picks the steering
 * source. Nothing is passed on, and the tilt history stands still, while either reference is
 * absent.
 */
#include "game/stage/driving/MobileInputGet.h"

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "vehicle/OnScreenInput.h"
#include "vehicle/VehicleBody.h"

void MobileInputGet::OnStart() {
    vp = GetComponent<vehicle::VehicleBody>();
    setter = engine::FindObjectOfType<vehicle::OnScreenInput>();
}

void MobileInputGet::OnFixedUpdate() {
    const vehicle::OnScreenInput* input = setter.Get();
    vehicle::VehicleBody* body = vp.Get();
    if (!input || !body) return;

    const engine::Vector3 a = engine::Input::Acceleration();
    // The difference must be taken before `accelerationPrev` is overwritten, or it would come out
    // as zero.
    accelerationDelta = a - accelerationPrev;
    accelerationPrev = engine::Input::Acceleration();

    body->SetAccel(input->accel);
    body->SetBrake(input->brake);
    body->SetEbrake(input->ebrake);
    body->SetBoost(input->boost);
    body->SetRoll(input->steer * flipFactor);

    if (!useAccelerometer) {
        body->SetSteer(input->steer);
        return;
    }
    // The change term makes quick tilts bite sooner: with the default factors, x going from 0.10
    // to 0.12 steers 0.12 + 10 * 0.02 = 0.32.
    body->SetSteer(steerFactor * (engine::Input::Acceleration().x + deltaFactor * accelerationDelta.x));
    body->SetYaw(engine::Input::Acceleration().x * flipFactor);
    body->SetPitch(-engine::Input::Acceleration().z * flipFactor);
}
