/*
 * Plays the police chase by fitting the player's car with a PursuitDriver and judging the result
 * by distance and game time. Begin and every Update go through Pursue first, so a changed car is
 * equipped before it is measured. The driver picks its quarry itself; Update only reads it back
 * and answers an outcome, or nothing while the chase is open.
 */
#include "game/stage/ai/ChaseBotStrategy.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Engine.h"
#include "game/stage/RaceManager.h"
#include "game/stage/ai/PursuitDriver.h"
#include "game/stage/autoplay/AutoplayStrategies.h"
#include "game/stage/driving/MobileInputGet.h"
#include "racingkit/race/Racer.h"

namespace {
double Now() { return engine::Engine::Current().GameTimeExact(); }
}  // namespace

void ChaseBotStrategy::Register() {
    AutoplayStrategies::Register(GameContentModeEnum::Mode8, [] { return std::make_unique<ChaseBotStrategy>(); });
}

void ChaseBotStrategy::Begin(RaceManager& race, const AutoplayOptions&) {
    begun_ = Now();
    Pursue(race);
}

void ChaseBotStrategy::Pursue(RaceManager& race) {
    racingkit::Racer* player = race.Player();
    // A car that is already equipped is left alone, so calling this every frame costs one
    // comparison.
    if (!player || car_.Get() == &player->Owner()) return;
    car_ = &player->Owner();
    // The bot has the wheel: the touch and tilt relay would write the idle controls over it.
    if (auto* relay = player->GetComponent<MobileInputGet>()) relay->SetEnabled(false);
    // The driver's default tag is "Player", so the fugitives' tag must replace it. A car that
    // already has a PursuitDriver keeps that driver's own tag.
    if (!player->GetComponent<PursuitDriver>()) player->Owner().AddComponent<PursuitDriver>().quarryTag = "AviodAI";
}

std::optional<AutoplayOutcome> ChaseBotStrategy::Update(RaceManager& race) {
    Pursue(race);
    const engine::SceneObject* car = car_.Get();
    const auto* pursuit = car ? car->GetComponent<PursuitDriver>() : nullptr;
    const engine::SceneObject* quarry = pursuit ? pursuit->Quarry() : nullptr;
    if (!quarry) {
        // firstSeen_ stays negative until a quarry turns up, so this wait can only end a stage in
        // which none was ever seen.
        if (firstSeen_ < 0.0 && Now() - begun_ > kWaitSeconds)
            return AutoplayOutcome{"no_fugitive",
                                   engine::Format(" waited={0}", engine::FormatFixed(Now() - begun_, 1))};
        return std::nullopt;
    }
    // Set once: the chase clock runs on when the driver changes to another quarry.
    if (firstSeen_ < 0.0) firstSeen_ = Now();
    const float distance = engine::Vector3::Distance(car->GetTransform().Position(), quarry->GetTransform().Position());
    const double chased = Now() - firstSeen_;
    const std::string name = racingkit::RaceManager::WithoutCloneSuffix(quarry->Name());
    // Tested before the time limit, so a car 6.5 m away at 151 s still counts as caught.
    if (distance <= kCatchDistance)
        return AutoplayOutcome{"caught",
                               engine::Format(" fugitive={0} chase_time={1}", name, engine::FormatFixed(chased, 2))};
    if (chased > kChaseSeconds)
        return AutoplayOutcome{"escaped",
                               engine::Format(" fugitive={0} distance={1}", name, engine::FormatFixed(distance, 1))};
    return std::nullopt;
}
