/*
 * Resets the stage's score rules, then times how long the player stays over the corner sensors and
 * pays out once the hold is complete. Stay callbacks drive the timer, while the contact list only
 * decides when the last collider has left and a new win is possible.
 */
#include "game/modes/mode10/M10_Target.h"

#include "engine/base/TextForm.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/ui/PromptManager.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/stage/RaceUI.h"
#include "racingkit/economy/PlayerData.h"

void M10_Target::OnStart() {
    // The starting score is above the pass mark, so this call cannot trigger the failure prompt,
    // whatever HasFail still holds.
    M10_Manager::SetScore(M10_Manager::kStartScore);
    M10_Manager::HasFail = false;
    reward = M10_Manager::RewardFor(M10_Manager::level);
}

bool M10_Target::EveryCornerHeld() {
    // Starts true, so an empty list passes. There is no early exit: each existing sensor gets to
    // refresh its own state.
    bool all = true;
    for (auto& point : targetPoints)
        if (!point || !point->HoldsCar()) all = false;  // a sensor removed from the level cannot hold it
    return all;
}

void M10_Target::OnTriggerEnter(engine::Collider& other) { contacts_.Enter(other); }

void M10_Target::OnTriggerStay(engine::Collider& other) {
    if (!PlayerContacts::IsPlayer(other)) return;
    // The fixed-clock time identifies the physics step, so a car with four colliders inside adds
    // one step, not four.
    const double step = engine::Engine::Current().FixedTimeExact();
    if (heldStep_ == step) return;  // this step is counted already (another collider of the vehicle)
    heldStep_ = step;

    if (!EveryCornerHeld()) {
        triggerTimer = 0.0f;
        allPonitTrigger = false;
        return;
    }
    allPonitTrigger = true;
    if (hasWin || M10_Manager::HasFail) return;
    triggerTimer += engine::Time::DeltaTime();
    if (triggerTimer < triggerTime) return;
    triggerTimer = 0.0f;
    hasWin = true;
    Win();
}

void M10_Target::OnTriggerExit(engine::Collider& other) {
    if (!PlayerContacts::IsPlayer(other)) return;
    contacts_.Exit(other);
    if (!contacts_.Any()) hasWin = false;
}

void M10_Target::Win() {
    racingkit::PlayerData::AddCurrency(reward);
    const bool lastLevel = M10_Manager::level >= M10_Manager::MaxLevel - 1;
    const std::string content = lastLevel ? engine::Format("恭喜获得{0}金币\n 您已经通关全部关卡", reward)
                                          : engine::Format("恭喜获得{0}金币\n 是否前往下一关", reward);
    ZEM::PromptManager::SetPrompt("胜利", content, true, lastLevel ? "重新开始" : "下一关", {}, [] {
        // On the last level SetLevel clamps the increase, so confirming replays that level.
        M10_Manager::SetLevel(M10_Manager::level + 1);
        if (RaceUI* ui = RaceUI::instance.Get()) ui->Restart();
    }, {});
}
