#pragma once
// The shape of a procedural race track: a closed loop of two straights joined by two half
// circles (driven clockwise seen from above: up the first straight along +Z, round to the
// right), on a flat ground. Distances in metres along the centre line; the loop starts at the
// beginning of the first straight. Designer data with defaults, checked in one place.

#include <string>
#include <vector>

namespace racingkit {

struct TrackLayout {
    float straightLength = 160.0f;  ///< each of the two straights
    float turnRadius = 45.0f;       ///< centre-line radius of the two turns
    float roadWidth = 16.0f;
    float startLine = 80.0f;        ///< distance of the start and finish line along the loop
    int checkpointCount = 8;        ///< the start line included, spread evenly round the loop
    float checkpointMargin = 4.0f;  ///< a gate reaches this far beyond each road edge
    float checkpointHalfHeight = 5.0f;
    float waypointSpacing = 12.0f;  ///< between the opponents' waypoints
    float waypointRadius = 7.0f;
    float straightSpeed = 1.0f;     ///< waypoint speed on the straights (0..1)
    float cornerSpeed = 0.5f;       ///< waypoint speed in the turns and just before them
    float brakingDistance = 30.0f;  ///< how far before a turn the corner speed begins
    int gridSlots = 9;              ///< spawn points, in two staggered columns
    float gridFirstRow = 8.0f;      ///< distance of the first slot behind the start line
    float gridRowSpacing = 9.0f;
    float groundMargin = 60.0f;     ///< ground beyond the loop on every side
    int groundDivisions = 12;       ///< ground cells along each side
    float spawnHeight = 0.6f;       ///< height of the spawn points above the ground

    /// Length of one lap along the centre line.
    float LapLength() const;
    /// How far behind the start line grid slot `slot` (from 0) stands.
    float GridDistance(int slot) const;
    /// Every problem of the values, one per entry naming its field; empty when buildable.
    std::vector<std::string> Validate() const;
};

}  // namespace racingkit
