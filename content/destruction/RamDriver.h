#pragma once
// A heavy block the "Vertical" and "Horizontal" axes drive (arrow keys or WASD), standing in
// for the player's car in the fracture scene until the vehicle package is placed there: it
// speeds up along its forward axis toward `maxSpeed` and turns about y, so a person can drive
// it into the props.

#include "engine/core/Component.h"

namespace content {

class RamDriver final : public engine::Component {
public:
    float maxSpeed = 12.0f;       ///< m/s at full throttle
    float acceleration = 8.0f;    ///< m/s² toward the wanted speed
    float turnRate = 90.0f;       ///< degrees per second at full steering

    void OnFixedUpdate() override;
};

}  // namespace content
