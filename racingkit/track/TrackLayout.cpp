/*
 * Works out the lap length and grid positions of a track layout and checks its values before a
 * track is built from them. Validate runs each check even after one has failed, so a single call
 * reports all the faults it finds, and it uses GridDistance to test that the grid fits behind the
 * start line.
 */
#include "racingkit/track/TrackLayout.h"

#include <algorithm>

#include "engine/base/TextForm.h"
#include "engine/math/Mathf.h"

namespace racingkit {

float TrackLayout::LapLength() const { return 2.0f * straightLength + 2.0f * engine::Mathf::PI * turnRadius; }

// With the defaults, slots 0, 1 and 2 stand 8, 12.5 and 17 m behind the line.
float TrackLayout::GridDistance(int slot) const {
    // Two columns, the right one half a row further back.
    return gridFirstRow + gridRowSpacing * static_cast<float>(slot / 2) + (slot % 2 == 1 ? gridRowSpacing * 0.5f : 0.0f);
}

std::vector<std::string> TrackLayout::Validate() const {
    std::vector<std::string> problems;
    // Conditions are written as what must hold, so a NaN fails its comparison and is reported.
    auto need = [&](bool ok, const char* field, auto value, const char* rule) {
        if (!ok) problems.push_back(engine::Format("{0} is {1}, should be {2}", field, value, rule));
    };
    need(straightLength > 0.0f, "straightLength", straightLength, "> 0");
    need(turnRadius > roadWidth * 0.5f, "turnRadius", turnRadius, "> roadWidth / 2");
    need(roadWidth > 0.0f, "roadWidth", roadWidth, "> 0");
    need(checkpointCount >= 1, "checkpointCount", checkpointCount, ">= 1");
    need(waypointSpacing > 0.5f, "waypointSpacing", waypointSpacing, "> 0.5");
    need(waypointRadius > 0.0f, "waypointRadius", waypointRadius, "> 0");
    need(gridSlots >= 1, "gridSlots", gridSlots, ">= 1");
    need(gridRowSpacing > 0.0f, "gridRowSpacing", gridRowSpacing, "> 0");
    need(groundDivisions >= 1 && groundDivisions <= 256, "groundDivisions", groundDivisions, "1 .. 256");
    // With the default 9 slots the last two stand at 44 and 39.5 m, so startLine must lie within
    // 44 to 160.
    const float gridLength = gridSlots >= 1 ? GridDistance(gridSlots - 1) : 0.0f;
    const float lastSlot = gridSlots >= 2 ? std::max(gridLength, GridDistance(gridSlots - 2)) : gridLength;
    need(startLine >= lastSlot && startLine <= straightLength, "startLine", startLine,
         "on the first straight with the grid behind it");
    return problems;
}

}  // namespace racingkit
