#pragma once
// The on-screen driving controls' values, one component per scene (found by type): the UI's
// pedals, wheel and buttons write them (directly or through the named methods their events
// are bound to), and the vehicle's input relay reads them every physics step. Values are
// clamped to their ranges.

#include "engine/core/Component.h"

namespace vehicle {

class OnScreenInput final : public engine::Component {
public:
    float accel = 0.0f;   ///< 0..1
    float brake = 0.0f;   ///< 0..1
    float steer = 0.0f;   ///< -1..1
    float ebrake = 0.0f;  ///< 0..1
    bool boost = false;

    void SetAccel(float v);
    void SetBrake(float v);
    void SetSteer(float v);
    void SetEbrake(float v);
    void SetBoost(bool v) { boost = v; }
    /// Every control released.
    void ReleaseAll();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SetAccel", &OnScreenInput::SetAccel);
        t.Add("SetBrake", &OnScreenInput::SetBrake);
        t.Add("SetSteer", &OnScreenInput::SetSteer);
        t.Add("SetEbrake", &OnScreenInput::SetEbrake);
        t.Add("SetBoost", &OnScreenInput::SetBoost);
        t.Add("ReleaseAll", &OnScreenInput::ReleaseAll);
    }
};

}  // namespace vehicle
