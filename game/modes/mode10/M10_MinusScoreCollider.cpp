/*
 * Turns trigger contacts with tagged obstacles into score penalties, spaced by a timer that grows
 * each update and returns to zero when a penalty is taken.
 */
#include "game/modes/mode10/M10_MinusScoreCollider.h"

#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/stage/RaceManager.h"

M10_MinusScoreCollider::State M10_MinusScoreCollider::state;

namespace {
const engine::ClassStateReset kReset{"M10_MinusScoreCollider", M10_MinusScoreCollider::state};
}  // namespace

void M10_MinusScoreCollider::OnCreate() {
    Owner().SetActive(RaceManager::CurrentMode == GameContentModeEnum::Mode10);
}

void M10_MinusScoreCollider::OnUpdate() { MinusTimer += engine::Time::DeltaTime(); }

void M10_MinusScoreCollider::OnTriggerEnter(engine::Collider& other) {
    // A touch within the cooldown is dropped without restarting the timer: after a penalty, one at
    // 0.4 s is free and one at 0.5 s costs.
    if (!other.Owner().CompareTag(kObstacleTag) || MinusTimer < MinusCooldown) return;
    startTimer = false;
    M10_Manager::SetScore(M10_Manager::score - kPenalty);
    MinusTimer = 0.0f;
}
