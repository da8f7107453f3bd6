/*
 * Plays a parking stage to a win or a failure by giving a BotPilot its commands. Begin picks the
 * goal and gathers the target zone and the obstacles worth ramming. Update first looks for an
 * ending in the state of M10_Manager and the zone, and drives the car through Park or Ram while
 * there is none. Once an ending is decided the driving commands cease, and Update keeps trying to
 * confirm the win prompt until end_ hands out the outcome after the reload.
 */
#include "game/modes/autoplay/Mode10Strategy.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ui/PromptManager.h"
#include "game/modes/autoplay/BotPilot.h"
#include "game/modes/autoplay/PathPlanner.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/modes/mode10/M10_MinusScoreCollider.h"
#include "game/modes/mode10/M10_Target.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/race/Racer.h"
#include "vehicle/VehicleBody.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Planning is done in 2D, where a Vector2's y holds the world z.
Vector2 Ground(Vector3 v) { return {v.x, v.z}; }
Vector3 World(Vector2 v) { return {v.x, 0.0f, v.y}; }

/// The ground rectangle of each box collider of the active obstacles.
std::vector<autoplay::GroundBox> ObstacleFootprints() {
    std::vector<autoplay::GroundBox> boxes;
    for (SceneObject* o : engine::FindAllWithTag(M10_MinusScoreCollider::kObstacleTag))
        for (const engine::BoxCollider* box : o->GetComponents<engine::BoxCollider>()) {
            const engine::Transform& t = o->GetTransform();
            const Vector3 scale = t.LossyScale();
            autoplay::GroundBox g;
            g.centre = Ground(t.TransformPoint(box->Center()));
            g.axisX = Ground(t.Right()).Normalized();
            g.axisZ = Ground(t.Forward()).Normalized();
            // The box size is local, so the scale is applied here, and abs keeps a mirrored
            // object's extent positive: size 2 at scale -1.5 gives 1.5.
            g.halfX = std::abs(box->Size().x * scale.x) * 0.5f;
            g.halfZ = std::abs(box->Size().z * scale.z) * 0.5f;
            boxes.push_back(g);
        }
    return boxes;
}

}  // namespace

std::vector<Vector3> Mode10Strategy::ParkingRoute(const M10_Target& target, Vector3 from) {
    const engine::Transform& zone = target.GetTransform();
    const Vector3 centre = zone.Position();
    const Vector3 axis = Vector3(zone.Forward().x, 0.0f, zone.Forward().z).Normalized();
    // In line with the zone, far enough out for the car to straighten before it drives in.
    const Vector3 inLine = centre - axis * kApproach;
    // The planned way ends here, 9 + 4 = 13 m before the centre. The leg on to inLine already lies
    // on the zone's axis, which gives the car 4 m to line up. These last legs are appended without
    // passing through the planner.
    const Vector3 lineUp = centre - axis * (kApproach + 4.0f);

    autoplay::PathRequest request;
    request.start = Ground(from);
    request.goal = Ground(lineUp);
    request.obstacles = ObstacleFootprints();
    request.clearance = 1.6f;  // half a car's width, the penalty sensor's margin and some room
    const std::vector<Vector2> way = autoplay::PathPlanner::Plan(request);
    if (way.empty()) return {};
    std::vector<Vector3> route;
    for (const Vector2& p : way) route.push_back(World(p));
    route.push_back(inLine);
    route.push_back(centre);
    return route;
}

void Mode10Strategy::Begin(RaceManager& race, const AutoplayOptions& options) {
    fail_ = forcedFail_.value_or(options.fail);
    end_.Begin(race);
    target_ = engine::FindObjectOfType<M10_Target>();
    if (!target_) engine::Log::Warning("Autoplay: no Mode 10 target zone in the stage");
    // The obstacles to ram, nearest the car first: the big ones (a car can ride up a cone).
    const Vector3 start = race.Player() ? race.Player()->GetTransform().Position() : Vector3();
    std::vector<SceneObject*> found = engine::FindAllWithTag(M10_MinusScoreCollider::kObstacleTag);
    // The footprint is the box's own size, without the object's scale: 0.8 by 0.8 gives 0.64 and
    // is dropped, 1.2 by 1.0 is kept.
    std::erase_if(found, [](const SceneObject* o) {
        const auto* box = o->GetComponent<engine::BoxCollider>();
        return !box || box->Size().x * box->Size().z < kRamFootprint;
    });
    std::sort(found.begin(), found.end(), [&](const SceneObject* a, const SceneObject* b) {
        return Vector3::Distance(a->GetTransform().Position(), start) < Vector3::Distance(b->GetTransform().Position(), start);
    });
    for (SceneObject* o : found) obstacles_.emplace_back(o);
}

std::optional<AutoplayOutcome> Mode10Strategy::Update(RaceManager& race) {
    if (end_.Decided()) {
        if (auto outcome = end_.AfterReload(race)) {
            // Read after the reload, so these are the values the restarted stage begins with,
            // unlike the score put into the text by Decide.
            outcome->details += engine::Format(" score_after={0} level_after={1}", M10_Manager::score, M10_Manager::level);
            return outcome;
        }
        ConfirmWin();
        return std::nullopt;
    }
    // Failure is tested before the win, so a stage with both flags set is reported as failed.
    if (M10_Manager::HasFail) {
        end_.Decide("failed", engine::Format(" score={0} reward=0", M10_Manager::score));
        return std::nullopt;
    }
    if (target_ && target_->hasWin) {
        end_.Decide("won", engine::Format(" score={0} reward={1}", M10_Manager::score, target_->reward));
        return std::nullopt;
    }
    racingkit::Racer* player = race.Player();
    if (!player) return std::nullopt;
    if (fail_)
        Ram(player->Owner());
    else
        Park(player->Owner());
    return std::nullopt;
}

autoplay::BotPilot& Mode10Strategy::PilotOf(SceneObject& car) {
    auto* pilot = car.GetComponent<autoplay::BotPilot>();
    return pilot ? *pilot : car.AddComponent<autoplay::BotPilot>();
}

void Mode10Strategy::Park(SceneObject& car) {
    // Update calls this again and again, but the route is planned once for a car. Planning anew
    // would restart the pilot's route and clear its arrival; a different car gets its own plan.
    if (car_.Get() == &car) return;  // on its way, or parked
    car_ = &car;
    autoplay::BotPilot& pilot = PilotOf(car);
    if (!target_) {
        pilot.Stop();
        return;
    }
    std::vector<Vector3> route = ParkingRoute(*target_, car.GetTransform().Position());
    if (route.empty()) {
        engine::Log::Warning("Autoplay: no clear route into the Mode 10 zone; driving straight at it");
        route = {car.GetTransform().Position(), target_->GetTransform().Position()};
    }
    pilot.FollowRoute(std::move(route), kCruise, true);
}

void Mode10Strategy::Ram(SceneObject& car) {
    autoplay::BotPilot& pilot = PilotOf(car);
    // Obstacles may be destroyed during the stage. The list then shrinks under obstacle_, which is
    // why chargeNext takes the index modulo the size: index 3 with three left means the first.
    std::erase_if(obstacles_, [](const engine::Ref<SceneObject>& o) { return !o; });
    if (obstacles_.empty()) {
        pilot.Stop();
        return;
    }
    const float now = engine::Time::GameTime();
    const auto* body = car.GetComponent<vehicle::VehicleBody>();
    if (!body || body->IsHeld()) {
        // Moving the start along keeps the held time out of inPhase, so a charge is not taken for
        // stalled when the car is released.
        phaseStart_ = now;  // the countdown holds the car
        return;
    }
    const float inPhase = now - phaseStart_;
    auto chargeNext = [&] {
        ram_ = Ramming::Charging;
        phaseStart_ = now;
        // A later score below this one is how the Charging phase recognises a hit.
        scoreAtPhase_ = M10_Manager::score;
        pilot.DriveThrough(obstacles_[obstacle_ % obstacles_.size()]->GetTransform().Position(), kRamSpeed);
    };
    switch (ram_) {
        case Ramming::Starting:
            chargeNext();
            return;
        case Ramming::Charging: {
            // A penalty, or the car stuck against something: back off.
            const bool hit = M10_Manager::score < scoreAtPhase_;
            // The first second is exempt because the car starts the charge at or near rest. The 8
            // s limit below ends a charge that neither hits nor stalls.
            const bool stalled = inPhase > 1.0f && std::abs(body->ForwardSpeed()) < 0.3f;
            if (hit || stalled || inPhase > 8.0f) {
                ram_ = Ramming::BackingOff;
                phaseStart_ = now;
                pilot.Reverse();
            }
            return;
        }
        case Ramming::BackingOff:
            if (inPhase < kReverseSeconds) return;
            // After the last obstacle the round starts again at the nearest, since one pass may
            // not cost enough points to fail.
            obstacle_ = (obstacle_ + 1) % obstacles_.size();
            chargeNext();
            return;
    }
}

void Mode10Strategy::ConfirmWin() {
    auto it = ZEM::PromptManager::PromptWndDict.find("胜利");
    if (it == ZEM::PromptManager::PromptWndDict.end() || !it->second) return;
    const ZEM::PromptWnd& prompt = *it->second;
    if (!prompt.Owner().ActiveInHierarchy() || !prompt.ConfirmBtn || prompt.isFading) return;
    if (!prompt.titleText || prompt.titleText->Text() != "胜利") return;  // reused by another prompt
    std::string why;
    // The result is not looked at, because Update comes back here until the reload has been seen.
    autoplay::TapControl(*prompt.ConfirmBtn, why);
}
