#pragma once
// Turns its object about the vertical axis at `degreesPerSecond` (game time): the garage's
// stand showing the car from every side.

#include "engine/core/Component.h"

namespace content {

class Turntable : public engine::Component {
public:
    float degreesPerSecond = 14.0f;

    void OnUpdate() override;
};

}  // namespace content
