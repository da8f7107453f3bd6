#pragma once
// How the autoplay bot plays Mode 10. To win it plans a route from the car around the active
// level's obstacles (tagged "M10_MinusScore") to a point in line with the target zone, drives
// it, goes straight into the zone, stops at its centre and holds the car there until the zone
// pays; then it confirms the win prompt ("下一关", or "重新开始" on the last level). To fail
// (--fail) it rams the big obstacles one after the other, nearest first, backing off after
// each touch, until the stage fails. Either way the outcome ("won" or "failed", with the score and the reward) is
// reported once the rules have restarted the stage, with the level stored then.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/modes/autoplay/StageEnd.h"
#include "game/stage/autoplay/AutoplayStrategy.h"

class M10_Target;
namespace engine {
class SceneObject;
}

namespace autoplay {
class BotPilot;
}

class Mode10Strategy final : public AutoplayStrategy {
public:
    /// `fail` plays to the failure or to the win; without it the command line decides.
    explicit Mode10Strategy(std::optional<bool> fail = std::nullopt) : forcedFail_(fail) {}

    void Begin(RaceManager& race, const AutoplayOptions& options) override;
    std::optional<AutoplayOutcome> Update(RaceManager& race) override;

    /// The route into `target` from `from`: around the active obstacles to a point in line
    /// with the zone, then straight in to its centre. Empty when no route keeps clear.
    static std::vector<engine::Vector3> ParkingRoute(const M10_Target& target, engine::Vector3 from);

    // Tuning (m, m/s).
    static constexpr float kCruise = 7.0f;       ///< speed on the way to the zone
    static constexpr float kApproach = 9.0f;     ///< straight run into the zone
    static constexpr float kRamSpeed = 6.0f;     ///< speed into an obstacle
    static constexpr float kRamFootprint = 1.0f; ///< m² of ground an obstacle covers at least to be rammed
    static constexpr float kReverseSeconds = 1.2f;

private:
    void Park(engine::SceneObject& car);
    void Ram(engine::SceneObject& car);
    void ConfirmWin();
    autoplay::BotPilot& PilotOf(engine::SceneObject& car);

    std::optional<bool> forcedFail_;
    bool fail_ = false;
    autoplay::StageEnd end_;
    engine::Ref<M10_Target> target_;
    engine::Ref<engine::SceneObject> car_;  ///< the car the pilot was given to

    // Ramming: the obstacles nearest first, the one aimed at, the phase and since when.
    enum class Ramming { Starting, Charging, BackingOff };
    std::vector<engine::Ref<engine::SceneObject>> obstacles_;
    size_t obstacle_ = 0;
    Ramming ram_ = Ramming::Starting;
    float phaseStart_ = 0.0f;  ///< game time the phase began
    int scoreAtPhase_ = 0;     ///< the points when the charge began
};
