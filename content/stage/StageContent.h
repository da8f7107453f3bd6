#pragma once
// The stage scene (build index 2, one scene for all eleven modes), built from the stage data
// (StageData.h): a sun and the follow camera, the event system, the track with its
// checkpoints, waypoints and grid, the game's stage manager with every mode's spawn points,
// the speed-bump groups, the Mode 10 layout slots, the robot templates, anchor and fugitive
// points, the props, the preference loader and the race-data tracker, the stage UI (the
// kit's panels with the pause panel and fade image, the race-data labels, a title per mode,
// the "PromptParent" object, Restart and Exit that also credit the stage's gold) and one
// robot wave per mode that has one.

#include "content/stage/StageData.h"

namespace content {

/// Registers the stage's vehicle templates by path: "Robots/<name>" and "Opponents/<name>"
/// for the robots and opponents of StageLayout.json. Idempotent; needs the vehicle tuning assets.
void RegisterStageContent();
/// Builds the stage from the data files into the active scene.
void BuildStageScene();
/// Builds the stage from `data` into the active scene; refused entries are logged and left out.
void BuildStageFromData(const StageData& data);

/// Resource folders of the stage's vehicle templates.
inline constexpr const char* kRobotFolder = "Robots/";
inline constexpr const char* kOpponentFolder = "Opponents/";

}  // namespace content
