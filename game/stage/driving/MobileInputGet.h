#pragma once
// Feeds the player's vehicle from the on-screen controls and the phone's tilt, every physics
// step: throttle, brake, hand-brake and boost from the scene's on-screen input, roll from its
// steering; the steering itself from the tilt (the device acceleration's x, plus
// `deltaFactor` times its change since the last step, times `steerFactor`), with yaw and
// pitch from the tilt too, or, without `useAccelerometer`, from the on-screen steering. On a
// desktop the engine's input emulates the tilt with keys.
//
// Sits on the vehicle root, beside the VehicleBody.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace vehicle {
class OnScreenInput;
class VehicleBody;
}  // namespace vehicle

class MobileInputGet final : public engine::Component {
public:
    engine::Ref<vehicle::VehicleBody> vp;        ///< receives the inputs (found when first updated)
    engine::Ref<vehicle::OnScreenInput> setter;  ///< the scene's on-screen input (found when first updated)
    float steerFactor = 1.0f;                    ///< tilt steering gain
    float flipFactor = 1.0f;                     ///< gain of the roll, yaw and pitch inputs
    bool useAccelerometer = true;                ///< steer by tilt instead of by the on-screen steering
    float deltaFactor = 10.0f;                   ///< weight of the tilt's change since the last step
    engine::Vector3 accelerationPrev;            ///< device acceleration at the previous step, g
    engine::Vector3 accelerationDelta;           ///< its change since the previous step, g

    void OnStart() override;
    void OnFixedUpdate() override;
};
