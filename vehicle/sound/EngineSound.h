#pragma once
// The engine note: a looping clip whose pitch follows the engine speed (idle to redline) and
// whose loudness follows the throttle (and a little the engine speed). It reads the
// VehicleBody on its object and that body's VehicleEngine every frame; without an engine the
// note follows the forward speed through `topSpeed`.

#include "vehicle/sound/VehicleLoopSound.h"

namespace vehicle {

class EngineSound final : public VehicleLoopSound {
public:
    EngineSound() : VehicleLoopSound(3.0f, 3.0f) {}

    float idlePitch = 0.55f;        ///< pitch at idle (the loop is recorded at pitch 1)
    float redlinePitch = 2.1f;      ///< pitch at the redline
    float idleVolume = 0.3f;        ///< level with the throttle off, at idle
    float fullVolume = 0.75f;       ///< level at full throttle at the redline
    float throttleResponse = 5.0f;  ///< 1/s: how fast the heard throttle follows the pedal

    /// The pitch asked for in the last frame.
    float Pitch() const { return pitch_; }

    void OnUpdate() override;

private:
    float throttle_ = 0.0f;
    float pitch_ = 1.0f;
};

}  // namespace vehicle
