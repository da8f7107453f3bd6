#pragma once
// The builders behind BuildModeContent, one per part of the mode content.

#include <string>

#include "content/modes/ModeData.h"

class RaceManager;
class RaceUI;

namespace content {

/// Every part below, from the data.
void BuildModeContent(RaceManager& race, RaceUI& ui, const ModeData& data);

/// Each level's parking layout into its slot of `race.Model10LevelGO`.
void BuildMode10Layouts(RaceManager& race, const Mode10File& data, const std::string& file);
/// The zombie area with its manager, groups, contact zone and scoring sensor.
void BuildMode11Area(const Mode11File& data, const std::string& file);
/// The modes' parts of every player vehicle template built from now on.
void RegisterModeVehicleParts();
/// The Mode 10 score label and the Mode 11 labels and roster icons on the race panel.
void BuildModeLabels(RaceUI& ui);

}  // namespace content
