/*
 * Merges pointer and keys into one held state and sends its changes to a channel of the shared
 * on-screen input. Pointer events and the per-frame update all end in `Refresh`, which compares
 * the new state with `written_`, the last one sent.
 */
#include "game/stage/driving/OnScreenControl.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "vehicle/OnScreenInput.h"

void OnScreenControl::OnPointerDown(const engine::PointerEventData&) {
    pointerHeld_ = true;
    Refresh();
}

void OnScreenControl::OnPointerUp(const engine::PointerEventData&) {
    pointerHeld_ = false;
    Refresh();
}

void OnScreenControl::OnUpdate() { Refresh(); }

void OnScreenControl::OnDisable() {
    // A disabled control may get no pointer-up, so the hold is dropped here and the channel set
    // back to 0 if this control had it pressed.
    pointerHeld_ = false;
    if (written_) Write(0.0f);
    written_ = false;
}

void OnScreenControl::Refresh() {
    const bool keyHeld =
        std::any_of(keys.begin(), keys.end(), [](engine::KeyCode k) { return engine::Input::GetKey(k); });
    // Letting go with the pointer while a key is still down keeps the control held, so no 0 is
    // written.
    const bool held = pointerHeld_ || keyHeld;
    if (held == written_) return;
    written_ = held;
    Write(held ? value : 0.0f);
}

void OnScreenControl::Write(float v) {
    if (!input) input = engine::FindObjectOfType<vehicle::OnScreenInput>();
    vehicle::OnScreenInput* target = input.Get();
    if (!target) return;
    switch (channel) {
        case Channel::Accel:
            target->SetAccel(v);
            break;
        case Channel::Brake:
            target->SetBrake(v);
            break;
        case Channel::Steer:
            target->SetSteer(v);
            break;
        case Channel::Ebrake:
            target->SetEbrake(v);
            break;
        case Channel::Boost:
            target->SetBoost(v != 0.0f);
            break;
    }
}
