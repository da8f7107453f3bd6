#pragma once
// The content of Modes 10 and 11 in the stage scene, and what every player vehicle carries for
// them. RegisterModesContent joins the mode rules to the game (the stage's mode hooks, the
// bot's strategies) and adds three parts to every player vehicle template built from then on:
// M11_CarSelectedThis on the root; a child "MinusScoreSensor" with M10_MinusScoreCollider on a
// trigger box around the car's colliders, 0.15 m wider on each side (active in Mode 10 only);
// and a child "ZombieSensor", the Mode 11 scoring sensor M11_ColliderZombie, on a trigger box
// around the car 0.25 m wider on each side and reaching down to the ground, so every zombie
// part a car runs into or over scores, once for that car (shown in Mode 11 only).
//
// BuildModeStage completes the stage scene that has just been built into the active scene
// (content/stage), from content/data/modes/ (ModeData.h): each Mode 10 level's parking layout
// in its slot of the stage manager's Model10LevelGO (shown only in Mode 10), the Mode 11 zombie
// area (shown only in Mode 11), and on the stage UI's race panel the Mode 10 score label and
// the Mode 11 score, countdown and roster icons. The stage's build-list entry runs it right
// after the stage's own builder; it builds on the stage's data checks, so the stage's builder
// itself does not call it.

namespace content {

/// Program wiring; idempotent.
void RegisterModesContent();
/// The mode content of the stage in the active scene (logged, and nothing built, when the
/// scene has no stage manager or stage UI). A second call for the same scene builds nothing.
void BuildModeStage();

/// Metres the penalty sensor reaches beyond the vehicle's colliders.
inline constexpr float kPenaltyMargin = 0.15f;
/// Metres the zombie sensor reaches beyond them (and down to this height above the root).
inline constexpr float kZombieMargin = 0.25f;
inline constexpr float kZombieSensorFloor = 0.12f;

}  // namespace content
