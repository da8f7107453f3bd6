#pragma once
// The stage's screen UI: the racing kit's layout (race panel, countdown, results, pause
// panel, fade image) on the game's stage UI, plus the race-data labels, one title per mode
// (each shown only in its mode), the "PromptParent" object prompts open under, and the
// tracker's ResetData bound to the stage UI's gold summary, so the gold the summary shows is
// the gold credited, whether a control or a mode's dialog left the stage.

#include "content/stage/StageData.h"

class ResourceManager;
class RaceUI;

namespace content {

RaceUI& BuildStageUi(ResourceManager& tracker, const StageData& data);

}  // namespace content
