#pragma once
// The lighting and sky of one engine's world: the ambient light every lit surface gets, the
// linear distance fog, and the colours of the sky gradient drawn behind cameras that clear
// to the sky. Scenes set what they need while they are built; the values stay until changed.

#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
    Color ambientLight{0.36f, 0.38f, 0.44f, 1.0f};
    bool fog = false;
    Color fogColor{0.74f, 0.82f, 0.90f, 1.0f};
    float fogStartDistance = 60.0f;  ///< metres from the camera where fog begins
    float fogEndDistance = 260.0f;   ///< metres where it hides everything
    Color skyTopColor{0.22f, 0.45f, 0.82f, 1.0f};      ///< straight up
    Color skyHorizonColor{0.76f, 0.86f, 0.96f, 1.0f};  ///< at the horizon
    Color skyGroundColor{0.46f, 0.47f, 0.45f, 1.0f};   ///< below the horizon

    /// The settings of the current engine.
    static RenderSettings& Current();
};

}  // namespace engine
