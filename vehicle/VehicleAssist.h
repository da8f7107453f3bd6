#pragma once
// Driving aids on a vehicle root, active while the component is enabled (`enabled`, set
// with SetEnabled): it damps a slide the driver did not ask for (no hand-brake), keeps the
// vehicle level in the air so it lands on its wheels, and presses it down at speed. The
// rolled-over read-out works whether the aids are on or not.

#include "engine/core/Component.h"

namespace vehicle {

class VehicleBody;

class VehicleAssist final : public engine::Component {
public:
    float slideDamping = 0.5f;    ///< 1/s: share of an unwanted yaw slide taken out per second
    float airLeveling = 2.0f;     ///< 1/s: how fast roll and pitch rates die out in the air
    float extraDownforce = 0.3f;  ///< N per (m/s)² per tonne, on top of the body's own

    /// Upside down or on its side, nearly at rest, without two wheels on the ground (the
    /// VehicleBody's test).
    bool RolledOver() const;

    void OnFixedUpdate() override;
};

}  // namespace vehicle
