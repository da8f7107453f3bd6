#include "content/stage/StageUi.h"

#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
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

/// The leave controls of the kit's layout, each bound to the stage UI's Restart or Exit.
constexpr const char* kLeaveControls[] = {"PausePanel/Restart", "PausePanel/Exit", "ResultPanel/Restart",
                                          "ResultPanel/Exit"};

void BuildRaceData(SceneObject& panel) {
    SceneObject& box = Box(panel, "RaceDataWnd", At({1, 1}, {-150, -95}, {260, 80}));
    auto& wnd = box.AddComponent<RaceDataWnd>();
    wnd.raceTimeText = &Text(box, "RaceTime", At({0.5f, 1}, {0, -20}, {260, 36}), "0秒", 28, kRight);
    wnd.raceDistText = &Text(box, "RaceDist", At({0.5f, 0}, {0, 20}, {260, 36}), "0米", 28, kRight);
}

/// A title per mode under the race panel; each stays only in its own mode.
void BuildModeTitles(SceneObject& panel, const ModeSpawnsFile& spawns) {
    SceneObject& titles = Box(panel, "ModeTitles", At({0.5f, 1}, {0, -170}, {600, 40}));
    for (const ModeSpawns& mode : spawns.modes) {
        const auto known = ModeFromNumber(mode.mode);
        if (!known || *known == GameContentModeEnum::Default) continue;  // the spawn points report it
        engine::Label& title = Text(titles, engine::Format("Mode {0} Title", mode.mode), Whole(),
                                    mode.title.empty() ? engine::Format("模式{0}", mode.mode) : mode.title, 30);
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
    }

    // Prompts open over the panels but under the fade image, which the kit keeps last.
    SceneObject& prompts = Box(root, "PromptParent", Whole());
    prompts.SetTag("PromptParent");
    if (ui.screenFade) prompts.SetSiblingIndex(ui.screenFade->Owner().GetSiblingIndex());

    for (const char* path : kLeaveControls)
        if (SceneObject* o = root.Find(path))
            if (auto* button = o->GetComponent<engine::Button>())
                button->onClick.AddBinding(tracker, &ResourceManager::ResetData);

    root.SetActive(true);
    return ui;
}

}  // namespace content
