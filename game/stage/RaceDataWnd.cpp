/*
 * Copies the live tracker's whole-second time and whole-metre distance into two optional labels,
 * once per period. Without a tracker the labels keep their last text.
 */
#include "game/stage/RaceDataWnd.h"

#include "engine/base/TextForm.h"
#include "game/stage/RaceDataCadence.h"
#include "game/stage/ResourceManager.h"

void RaceDataWnd::OnUpdate() {
    if (RaceDataDue(time, timer)) RefreshUI();
}

void RaceDataWnd::RefreshUI() {
    const ResourceManager* tracker = ResourceManager::Instance();
    if (!tracker) return;
    if (raceTimeText) raceTimeText->SetText(engine::ToText(tracker->currentRaceTime) + "秒");
    if (raceDistText) raceDistText->SetText(engine::ToText(tracker->currentRaceDis) + "米");
}
