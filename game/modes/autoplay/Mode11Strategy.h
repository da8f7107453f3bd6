#pragma once
// How the autoplay bot plays Mode 11. To win it drives each roster car at full speed into the
// zombie group of the level, aimed at the parts it has not scored yet, and confirms the win
// dialog ("下一关"). To fail (--fail) it brings each car up to the contact zone and stops it
// with its nose just inside, so that its countdown starts, then backs it away before it
// touches a zombie, until the roster runs out. Either way the outcome ("won" or "failed", with the score, the cars that made
// contact and the reward) is reported once the rules have restarted the stage, with the level
// stored then.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/modes/autoplay/StageEnd.h"
#include "game/stage/autoplay/AutoplayStrategy.h"

class M11_CarCollider;
class M11_ColliderZombie;
namespace engine {
class SceneObject;
}

class Mode11Strategy final : public AutoplayStrategy {
public:
    /// `fail` plays to the failure or to the win; without it the command line decides.
    explicit Mode11Strategy(std::optional<bool> fail = std::nullopt) : forcedFail_(fail) {}

    void Begin(RaceManager& race, const AutoplayOptions& options) override;
    std::optional<AutoplayOutcome> Update(RaceManager& race) override;

    /// The middle of the active zombie group's parts within reach that the car in play has not
    /// scored yet (all of them when it has scored every one), or nothing without a group.
    std::optional<engine::Vector3> Aim() const;

    // Tuning (m/s, s).
    static constexpr float kSmashSpeed = 60.0f;  ///< asked of the car: as fast as it goes
    static constexpr float kCreepSpeed = 10.0f;  ///< up to the contact zone, to fail
    static constexpr float kCreepDeceleration = 4.0f;
    static constexpr float kNoseShortOfEdge = 1.0f;  ///< the car's centre this far before the zone's edge
    static constexpr float kBackOffSeconds = 2.0f;
    static constexpr float kReach = 15.0f;   ///< metres from the group's place a part is still aimed at
    static constexpr float kRunOut = 8.0f;   ///< metres past the aim after which the car stops

private:
    void Smash(engine::SceneObject& car);
    void TouchAndLeave(engine::SceneObject& car);
    /// Where the car stops to touch the contact zone with its nose only.
    std::optional<engine::Vector3> JustInside(const engine::SceneObject& car) const;
    void ConfirmWin();

    std::optional<bool> forcedFail_;
    bool fail_ = false;
    autoplay::StageEnd end_;
    engine::Ref<M11_CarCollider> zone_;
    engine::Ref<engine::SceneObject> group_;  ///< the level's zombie group
    engine::Ref<engine::SceneObject> car_;    ///< the car the pilot was last given
    float backOffStart_ = -1.0f;              ///< game time the car began to back away
    engine::Vector3 aim_;                     ///< where the car in play was last aimed
    bool smashed_ = false;                    ///< the car in play has run through the group
};
