#include "content/stage/StageUi.h"

#include "content/ui/OrientedPlace.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "game/stage/ModeUI.h"
#include "game/stage/RaceDataWnd.h"
#include "game/stage/RaceManager.h"
#include "game/stage/RaceUI.h"
#include "game/stage/ResourceManager.h"
#include "racingkit/ui/KitWidgets.h"
#include "racingkit/ui/RaceUIBuilder.h"

namespace content {

using engine::SceneObject;
using namespace racingkit::widgets;

namespace {

constexpr auto kRight = engine::Label::Alignment::MiddleRight;

// Where the stage's own labels sit on the stage UI's grid (racingkit/ui/RaceUIBuilder): the
// race data in the right column below the minimap, the mode's title below the clock.
const Spot kRaceDataSpot = At({1, 1}, {-116, -332}, {200, 64});
const Spot kTitleSpot = At({0.5f, 1}, {0, -190}, {600, 30});
/// On a portrait screen the title and then the clock go below the corner cards, in the sky
/// above the car.
const ui_build::Place kPortraitTitle{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -452}, {600, 30}};
const ui_build::Place kPortraitClock{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -560}, {360, 160}};

void BuildRaceData(SceneObject& panel) {
    SceneObject& box = Card(panel, "RaceDataWnd", kRaceDataSpot).Owner();
    auto& wnd = box.AddComponent<RaceDataWnd>();
    wnd.raceTimeText = &Text(box, "RaceTime", At({0, 0.5f}, {62, 0}, {96, 44}), "0秒", 24, engine::Label::Alignment::MiddleLeft);
    wnd.raceDistText = &Text(box, "RaceDist", At({1, 0.5f}, {-62, 0}, {96, 44}), "0米", 24, kRight);
    wnd.raceTimeText->SetBold(true);
    wnd.raceDistText->SetBold(true);
}

/// A title per mode under the clock; each stays only in its own mode.
void BuildModeTitles(SceneObject& panel, const ModeSpawnsFile& spawns) {
    SceneObject& titles = Box(panel, "ModeTitles", kTitleSpot);
    ui_build::PlaceInPortrait(titles, kPortraitTitle);
    for (const ModeSpawns& mode : spawns.modes) {
        const auto known = ModeFromNumber(mode.mode);
        if (!known || *known == GameContentModeEnum::Default) continue;  // the spawn points report it
        engine::Label& title = Text(titles, engine::Format("Mode {0} Title", mode.mode), Whole(),
                                    mode.title.empty() ? engine::Format("模式{0}", mode.mode) : mode.title, 24);
        title.SetColor({1.0f, 0.86f, 0.45f, 1.0f});
        title.Owner().AddComponent<ModeUI>().showMode = *known;
    }
}

}  // namespace

RaceUI& BuildStageUi(ResourceManager& tracker, const StageData& data) {
    SceneObject& root = SceneObject::Create("StageUI");
    root.SetActive(false);
    auto& ui = root.AddComponent<RaceUI>();
    racingkit::RaceUIBuilder::Build(root, ui);

    if (SceneObject* panel = ui.racePanel.Get()) {
        BuildRaceData(*panel);
        BuildModeTitles(*panel, data.spawns);
        if (SceneObject* clock = panel->Find("Clock")) ui_build::PlaceInPortrait(*clock, kPortraitClock);
    }

    // Prompts open over the panels but under the fade image, which the kit keeps last.
    SceneObject& prompts = Box(root, "PromptParent", Whole());
    prompts.SetTag("PromptParent");
    if (ui.screenFade) prompts.SetSiblingIndex(ui.screenFade->Owner().GetSiblingIndex());

    // The gold the summary shows is credited as it shows, however the stage is left.
    ui.onGoldSummary.AddBinding(tracker, &ResourceManager::ResetData);

    root.SetActive(true);
    return ui;
}

}  // namespace content
