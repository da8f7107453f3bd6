#pragma once
// The class-level copies of the stunt table: the scene's stunt manager (the game's
// StuntManager) copies its values here when it first updates, and every StuntDetector
// reads only these. The defaults let detectors work in a scene without a manager.

#include <vector>

#include "vehicle/StuntDefinition.h"

namespace vehicle {

class StuntTable {
public:
    StuntTable() = delete;

    struct State {
        float driftScoreRateStatic = 100.0f;   ///< points per second of drifting
        float driftConnectDelayStatic = 0.6f;  ///< seconds a drift may pause and still go on
        float driftBoostAddStatic = 0.3f;      ///< boost reserve per second of a finished drift
        float jumpScoreRateStatic = 200.0f;    ///< points per second in the air
        float jumpBoostAddStatic = 0.5f;       ///< boost reserve per second of a landed jump
        std::vector<StuntDefinition> stuntsStatic = DefaultStunts();
    };
    static State state;
    static inline float& driftScoreRateStatic = state.driftScoreRateStatic;
    static inline float& driftConnectDelayStatic = state.driftConnectDelayStatic;
    static inline float& driftBoostAddStatic = state.driftBoostAddStatic;
    static inline float& jumpScoreRateStatic = state.jumpScoreRateStatic;
    static inline float& jumpBoostAddStatic = state.jumpBoostAddStatic;
    static inline std::vector<StuntDefinition>& stuntsStatic = state.stuntsStatic;

    /// "Flip" (about x), "Spin" (about y), "Barrel Roll" (about z).
    static std::vector<StuntDefinition> DefaultStunts();
};

}  // namespace vehicle
