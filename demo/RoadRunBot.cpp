#include "demo/RoadRunBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "demo/CarController.h"
#include "demo/Exit.h"
#include "engine/base/Strings.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kHalfLaneWidth = 2.2f;  // an obstacle this close to a lane's centre blocks it
constexpr float kFigureReach = 1.4f;    // a figure this close to a lane's centre gets hit there
constexpr float kDeadBand = 0.015f;     // heading error it lets be
constexpr float kAnticipation = 0.3f;   // seconds of heading change it allows for
constexpr float kLead = 0.35f;          // seconds of drift across the road it allows for
}  // namespace

void RoadRunBot::OnUpdate() {
    auto* car = GetComponent<CarController>();
    if (!car) return;
    if (CarController::gameOver) {
        Hold(engine::KeyCode::A, leftHeld_.value, false);
        Hold(engine::KeyCode::D, rightHeld_.value, false);
        overFor_.value += engine::Time::UnscaledDeltaTime();
        if (overFor_.value > retryAfter && !retried_.value) PressRetry();
        return;
    }
    const Vector3 position = GetTransform().Position();
    targetZ_.value = ChooseLane(position, car->speed);
    // Head across toward the lane, more steeply the further it is, never straight at a wall;
    // where the car will be in a moment counts, so it eases in instead of overshooting.
    const float headingZ = GetTransform().Right().z;
    const float soon = position.z + headingZ * car->speed * kLead;
    const float wanted = Mathf::Clamp((targetZ_.value - soon) * 0.2f, -0.4f, 0.4f);
    Steer(headingZ, wanted);
}

float RoadRunBot::ChooseLane(Vector3 car, float speed) const {
    // A lane counts by how far it is clear ahead, up to what the car covers in a moment and
    // a half; among lanes clear that far, the nearest wins, and one with figures to hit.
    const float horizon = Mathf::Clamp(speed * 1.6f, 20.0f, lookAhead);
    const float span = laneSpacing * static_cast<float>(lanes - 1);
    const Vector3 centre(car.x + lookAhead * 0.5f, car.y, roadCentreZ);
    const Vector3 half(lookAhead * 0.5f + 3.0f, 3.0f, span * 0.5f + laneSpacing);
    const auto around = engine::Physics::OverlapBox(centre, half);
    float best = targetZ_.value, bestCost = std::numeric_limits<float>::infinity();
    for (int lane = 0; lane < lanes; ++lane) {
        const float z = roadCentreZ - span * 0.5f + laneSpacing * static_cast<float>(lane);
        float clear = horizon;
        int figures = 0;
        for (engine::Collider* c : around) {
            const std::string& name = c->Owner().Name();
            const Vector3 p = c->Owner().GetTransform().Position();
            const float ahead = p.x - car.x;
            if (ahead < -2.5f) continue;  // already behind the car's nose
            if (engine::text::Contains(name, "obstacle") && std::fabs(p.z - z) < kHalfLaneWidth)
                clear = std::min(clear, std::max(ahead, 0.0f));
            else if (engine::text::Contains(name, "TedyBear") && std::fabs(p.z - z) < kFigureReach && ahead < horizon)
                ++figures;
        }
        const float cost = -10.0f * clear + 1.5f * std::fabs(z - car.z) + std::fabs(z - targetZ_.value) -
                           2.0f * static_cast<float>(figures);
        if (cost < bestCost) bestCost = cost, best = z;
    }
    return best;
}

void RoadRunBot::Steer(float headingZ, float targetHeadingZ) {
    const float dt = engine::Time::DeltaTime();
    const float rate = dt > 0.0f ? (headingZ - lastHeadingZ_.value) / dt : 0.0f;
    lastHeadingZ_.value = headingZ;
    const float predicted = headingZ + rate * kAnticipation;
    // "Horizontal" to the right turns the car's heading toward -z.
    Hold(engine::KeyCode::D, rightHeld_.value, predicted > targetHeadingZ + kDeadBand);
    Hold(engine::KeyCode::A, leftHeld_.value, predicted < targetHeadingZ - kDeadBand);
}

void RoadRunBot::Hold(engine::KeyCode key, bool& held, bool down) {
    if (held == down) return;
    engine::InputFeed::Key(key, down);
    held = down;
}

void RoadRunBot::PressRetry() {
    retried_.value = true;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (button->Owner().Name() != "Retry") continue;
        auto* rect = button->GetComponent<engine::RectTransform>();
        engine::EventDispatcher* events = engine::EventDispatcher::Current();
        if (rect && events) {
            const auto corners = rect->ScreenCorners();
            events->Click((corners[0] + corners[2]) * 0.5f);
        } else {
            button->onClick.Invoke();
        }
        return;
    }
    engine::Engine::Current().LoadScene(Exit::kRoadRunScene);  // a screen without the button
}

void RoadRunBot::OnDisable() {
    // Keys left down would steer the next car.
    Hold(engine::KeyCode::A, leftHeld_.value, false);
    Hold(engine::KeyCode::D, rightHeld_.value, false);
}

void InstallRoadRunAutoplay(engine::Engine& engine) {
    engine.sceneLoaded.Add([](engine::Scene& scene) {
        if (scene.Name() != Exit::kRoadRunScene) return;
        if (auto* car = engine::FindObjectOfType<CarController>()) car->Owner().GetOrAddComponent<RoadRunBot>();
    });
}
