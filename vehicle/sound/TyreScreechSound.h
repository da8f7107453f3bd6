#pragma once
// Tyre screech: a looping squeal that rises with the tyres' sideways slip (cornering beyond
// their grip, a drift) and with wheels the hand-brake locks while the car still moves. It
// reads the wheels of the VehicleBody on its object every frame; a wheel in the air adds
// nothing, and below walking pace nothing screeches.

#include "vehicle/sound/VehicleLoopSound.h"

namespace vehicle {

class TyreScreechSound final : public VehicleLoopSound {
public:
    TyreScreechSound() : VehicleLoopSound(8.0f, 3.0f) {}

    float slipStart = 0.12f;   ///< sideways slip where the squeal sets in
    float slipFull = 0.45f;    ///< sideways slip of the full squeal
    float lockedStart = 0.2f;  ///< forward slip of a hand-braked wheel where it sets in
    float lockedFull = 0.7f;   ///< forward slip of a hand-braked wheel at full squeal
    float quietBelow = 1.5f;   ///< m/s: silent below this speed
    float fullAbove = 5.0f;    ///< m/s: the squeal can be full from this speed on
    float maxVolume = 0.7f;

    /// How hard the tyres screech now, 0..1 (before the glide).
    float Intensity() const { return intensity_; }

    void OnUpdate() override;

private:
    float intensity_ = 0.0f;
};

}  // namespace vehicle
