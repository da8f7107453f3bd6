/*
 * Joins the modes to the game at start-up and later fills the active stage scene with their
 * objects. BuildModeStage finds the stage's manager and UI, marks the scene, loads the data and
 * hands all three to BuildModeContent.
 */
#include "content/modes/ModeContent.h"

#include "content/modes/ModeBuilders.h"
#include "content/modes/ModeData.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/modes/hooks/InstallModeRules.h"
#include "game/stage/RaceManager.h"
#include "game/stage/RaceUI.h"

namespace content {

using engine::SceneObject;

namespace {

/// The root object that marks a stage whose mode content is built.
constexpr const char* kModesBuiltMark = "ModeContent";

}  // namespace

void RegisterModesContent() {
    InstallModeRules();
    RegisterModeVehicleParts();
}

void BuildModeContent(RaceManager& race, RaceUI& ui, const ModeData& data) {
    // Each file is tested on its own, so a failed one costs only its own mode's objects; the
    // labels are built either way.
    if (data.mode10) BuildMode10Layouts(race, *data.mode10, data.mode10File);
    if (data.mode11) BuildMode11Area(*data.mode11, data.mode11File);
    BuildModeLabels(ui);
}

void BuildModeStage() {
    RaceManager* race = nullptr;
    RaceUI* ui = nullptr;
    for (SceneObject* root : engine::SceneManager::ActiveScene().Roots()) {
        if (root->Name() == kModesBuiltMark) return;  // built already: a second build would double everything
        if (!race) race = root->GetComponentInChildren<RaceManager>(true);
        if (!ui) ui = root->GetComponentInChildren<RaceUI>(true);
    }
    if (!race || !ui) {
        engine::Log::Error("The stage has no stage manager or stage UI: the Mode 10 and Mode 11 objects are left out");
        return;
    }
    // Marked only once both are found, so a call that stops at the error above leaves the scene
    // open to a later try.
    SceneObject::Create(kModesBuiltMark);
    BuildModeContent(*race, *ui, LoadModeData());
}

}  // namespace content
