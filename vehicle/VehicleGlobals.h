#pragma once
// Settings every vehicle shares: the world's up direction, used as the up of look rotations
// (spawning, resets, the follow camera) and by the upright tests (rolled over, righting).

#include "engine/math/Vector3.h"

namespace vehicle {

class VehicleGlobals {
public:
    VehicleGlobals() = delete;

    struct State {
        engine::Vector3 worldUp = engine::Vector3::Up;  ///< unit vector
    };
    static State state;
    static inline engine::Vector3& worldUp = state.worldUp;

    /// `worldUp`, normalised; Up when it is zero or not finite.
    static engine::Vector3 Up();
};

}  // namespace vehicle
