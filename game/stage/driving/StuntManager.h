#pragma once
// The stage's stunt table: drift and jump scoring rates, the drift connect delay, the boost
// the stunts add and the rotation stunts. When it first updates it copies them into the
// class-level copies (the `...Static` fields, which the vehicles' stunt detectors read; they
// live in vehicle::StuntTable).

#include <vector>

#include "engine/core/Component.h"
#include "vehicle/StuntDefinition.h"
#include "vehicle/StuntTable.h"

class StuntManager final : public engine::Component {
public:
    float driftScoreRate = 100.0f;   ///< points per second of drifting
    float driftConnectDelay = 0.6f;  ///< seconds a drift may pause and still go on
    float driftBoostAdd = 0.3f;      ///< boost reserve per second of a finished drift
    float jumpScoreRate = 200.0f;    ///< points per second in the air
    float jumpBoostAdd = 0.5f;       ///< boost reserve per second of a landed jump
    std::vector<vehicle::StuntDefinition> stunts = vehicle::StuntTable::DefaultStunts();

    static inline float& driftScoreRateStatic = vehicle::StuntTable::driftScoreRateStatic;
    static inline float& driftConnectDelayStatic = vehicle::StuntTable::driftConnectDelayStatic;
    static inline float& driftBoostAddStatic = vehicle::StuntTable::driftBoostAddStatic;
    static inline float& jumpScoreRateStatic = vehicle::StuntTable::jumpScoreRateStatic;
    static inline float& jumpBoostAddStatic = vehicle::StuntTable::jumpBoostAddStatic;
    static inline std::vector<vehicle::StuntDefinition>& stuntsStatic = vehicle::StuntTable::stuntsStatic;

    void OnStart() override;
};
