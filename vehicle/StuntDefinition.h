#pragma once
// One kind of rotation stunt (a flip, a barrel roll, a spin): the element type of the stunt
// table's `stunts`. A stunt counts once each time an airborne vehicle has turned `angle`
// degrees about `rotationAxis` (its own frame), turning mostly about that axis.

#include <string>

#include "engine/math/Vector3.h"

namespace vehicle {

struct StuntDefinition {
    std::string name = "Flip";
    engine::Vector3 rotationAxis = engine::Vector3::Right;  ///< own frame; normalised on use
    /// 0..1: how much of the spin must be about the axis (the cosine of the allowed angle
    /// between the spin axis and `rotationAxis`).
    float precision = 0.8f;
    float angle = 360.0f;      ///< degrees per count
    float scoreRate = 500.0f;  ///< points per count
    float multiplier = 1.0f;   ///< applied to the stunt's points
    float boostAdd = 0.5f;     ///< boost reserve added per count
};

}  // namespace vehicle
