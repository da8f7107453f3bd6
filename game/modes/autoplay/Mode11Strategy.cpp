/*
 * Plays a zombie stage by sending the cars into the group or by wasting them at the edge of the
 * contact zone. Begin finds the zone and the level's group; Update watches the win and fail flags
 * of M11_Manager and otherwise passes the current car to Smash or TouchAndLeave. Both notice a new
 * car by comparing it with car_ and then reset their progress. After the decision Update tries to
 * confirm the win dialog until end_ returns the outcome.
 */
#include "game/modes/autoplay/Mode11Strategy.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ui/HUDMgr.h"
#include "game/modes/autoplay/BotPilot.h"
#include "game/modes/mode11/M11_CarCollider.h"
#include "game/modes/mode11/M11_ColliderZombie.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/modes/mode11/M11_ZombieManager.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/race/Racer.h"

using engine::SceneObject;
using engine::Vector3;

void Mode11Strategy::Begin(RaceManager& race, const AutoplayOptions& options) {
    fail_ = forcedFail_.value_or(options.fail);
    end_.Begin(race);
    zone_ = engine::FindObjectOfType<M11_CarCollider>();
    if (const M11_ZombieManager* zombies = engine::FindObjectOfType<M11_ZombieManager>()) {
        const auto& groups = zombies->zombieList;
        // The level is used as an index into the groups. A negative one becomes a huge size_t and
        // fails the bounds check, leaving group_ empty.
        const size_t level = static_cast<size_t>(M11_Manager::level);
        if (level < groups.size()) group_ = groups[level];
    }
    if (!zone_ || !group_) engine::Log::Warning("Autoplay: the stage has no Mode 11 contact zone or zombie group");
}

std::optional<AutoplayOutcome> Mode11Strategy::Update(RaceManager& race) {
    if (end_.Decided()) {
        if (auto outcome = end_.AfterReload(race)) return outcome;
        ConfirmWin();
        return std::nullopt;
    }
    const int cars = zone_ ? static_cast<int>(zone_->triggerCarName.size()) : 0;
    // The win takes precedence if both flags are set, and a failure reports a reward of 0.
    if (M11_Manager::hasWin || M11_Manager::hasFail) {
        const bool won = M11_Manager::hasWin;
        end_.Decide(won ? "won" : "failed",
                    engine::Format(" score={0} cars={1} reward={2}", M11_Manager::score, cars,
                                   won ? M11_Manager::RewardFor(M11_Manager::level) : 0));
        return std::nullopt;
    }
    if (racingkit::Racer* player = race.Player()) {
        if (fail_)
            TouchAndLeave(player->Owner());
        else
            Smash(player->Owner());
    }
    return std::nullopt;
}

std::optional<Vector3> Mode11Strategy::Aim() const {
    if (!group_) return std::nullopt;
    const Vector3 home = group_->GetTransform().Position();
    // The parts the car in play has not scored yet (each car's sensor counts a part once).
    const M11_ColliderZombie* sensor = car_ ? car_->GetComponentInChildren<M11_ColliderZombie>(true) : nullptr;
    Vector3 waiting, every;
    int waitingCount = 0, everyCount = 0;
    for (const engine::Rigidbody* body : group_->GetComponentsInChildren<engine::Rigidbody>()) {
        const SceneObject& part = body->Owner();
        if (!part.CompareTag(M11_ColliderZombie::kPartTag)) continue;
        const Vector3 at = part.GetTransform().Position();
        // One distant part would pull the mean away from the group: three parts at x = 0 and one
        // at 40 average 10.
        if (Vector3::Distance(at, home) > kReach) continue;  // flung out of reach
        every = every + at;
        ++everyCount;
        if (sensor && sensor->HasScored(part.Name())) continue;
        waiting = waiting + at;
        ++waitingCount;
    }
    // Unscored parts come first: with two of them at x = 2 and 4 and a scored one at 9, the aim is
    // 3, not 5. With no part in reach, the group's own place serves.
    if (waitingCount > 0) return waiting / static_cast<float>(waitingCount);
    if (everyCount > 0) return every / static_cast<float>(everyCount);
    return home;
}

void Mode11Strategy::Smash(SceneObject& car) {
    auto* pilot = car.GetComponent<autoplay::BotPilot>();
    if (!pilot) pilot = &car.AddComponent<autoplay::BotPilot>();
    if (car_.Get() != &car) {
        // Must be set before Aim runs, which reads the scored parts from the sensor of car_.
        car_ = &car;
        smashed_ = false;
    }
    if (smashed_) return;
    const Vector3 from = car.GetTransform().Position();
    if (!zone_ || !zone_->HasCollided(car)) {
        // Until the contact the car keeps aiming at the parts still to score.
        const std::optional<Vector3> aim = Aim();
        if (!aim) {
            pilot->Stop();
            return;
        }
        aim_ = *aim;
        const Vector3 dir = Vector3(aim_.x - from.x, 0.0f, aim_.z - from.z).Normalized();
        // The route ends 30 m beyond the aim, so the car is still driving at full speed when it
        // reaches the parts.
        pilot->DriveThrough(aim_ + dir * 30.0f, kSmashSpeed);
        return;
    }
    // Through the parts at full speed, then it stops rather than leave the ground.
    const Vector3 heading = car.GetTransform().Forward();
    // The signed distance past the last aim along the car's heading, negative while the aim is
    // still ahead. Heading along +z with the aim at z = 100, the car stops once beyond z = 108.
    if (Vector3::Dot(Vector3(from.x - aim_.x, 0.0f, from.z - aim_.z), heading) > kRunOut) {
        smashed_ = true;
        pilot->Stop();
    }
}

void Mode11Strategy::TouchAndLeave(SceneObject& car) {
    auto* pilot = car.GetComponent<autoplay::BotPilot>();
    if (!pilot) pilot = &car.AddComponent<autoplay::BotPilot>();
    if (car_.Get() != &car) {
        car_ = &car;
        backOffStart_ = -1.0f;
        if (const std::optional<Vector3> stop = JustInside(car)) {
            // Firmer braking than the pilot's default shortens the slow approach: from 10 m/s it
            // begins about 100 / (2 * 4) = 12.5 m before the stop instead of about 28 m.
            pilot->stopDeceleration = kCreepDeceleration;
            pilot->FollowRoute({car.GetTransform().Position(), *stop}, kCreepSpeed, true);
        }
        return;
    }
    const float now = engine::Time::GameTime();
    // A negative start means this car has not made contact yet; the contact starts the retreat,
    // and its time is measured from there.
    if (backOffStart_ < 0.0f) {
        if (zone_ && zone_->HasCollided(car)) {
            backOffStart_ = now;
            pilot->Reverse();
        }
    } else if (now - backOffStart_ >= kBackOffSeconds) {
        pilot->Stop();
    }
}

std::optional<Vector3> Mode11Strategy::JustInside(const SceneObject& car) const {
    const engine::Collider* box = zone_ ? zone_->Owner().GetComponent<engine::Collider>() : nullptr;
    if (!box) return std::nullopt;
    // The zone's edge nearest the car; the car stops with its nose just over it.
    const engine::Bounds bounds = box->GetBounds();
    const Vector3 from = car.GetTransform().Position();
    // Clamping the car's position to the box gives the box's nearest point. For a zone from z = 50
    // to 60 and a car in line with it at z = 0, that is z = 50, and the car's centre stops at 49.
    const Vector3 edge = Vector3::Min(Vector3::Max(from, bounds.Min()), bounds.Max());
    const Vector3 dir = Vector3(edge.x - from.x, 0.0f, edge.z - from.z).Normalized();
    return edge - dir * kNoseShortOfEdge;
}

void Mode11Strategy::ConfirmWin() {
    auto it = ZEM::HUDMgr::PromptWndDict.find("游戏胜利");
    if (it == ZEM::HUDMgr::PromptWndDict.end() || !it->second) return;
    const ZEM::HUDWnd& dialog = *it->second;
    if (!dialog.Owner().ActiveInHierarchy() || !dialog.confirmBtn) return;
    if (!dialog.titleText || dialog.titleText->Text() != "游戏胜利") return;  // reused by another dialog
    std::string why;
    // Tried again on later updates until the reload, so a tap without effect does no harm.
    autoplay::TapControl(*dialog.confirmBtn, why);
}
