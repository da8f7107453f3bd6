#pragma once
// Boost: a looping rush that swells while the engine burns its boost reserve and dies away
// after, its pitch rising a little with speed. Reads the VehicleEngine of the VehicleBody on
// its object every frame.

#include "vehicle/sound/VehicleLoopSound.h"

namespace vehicle {

class BoostSound final : public VehicleLoopSound {
public:
    BoostSound() : VehicleLoopSound(6.0f, 2.0f) {}

    float volume = 0.6f;
    float lowPitch = 0.9f;   ///< at rest
    float highPitch = 1.3f;  ///< at the vehicle's top speed

    void OnUpdate() override;
};

}  // namespace vehicle
