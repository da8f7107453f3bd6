#pragma once
// The stage scene's designer data, read from two files under content/data/stage/:
//   StageLayout.json  the track, the race settings and opponents, robots and their waves by
//                     mode, the robot anchor, fugitive points, speed-bump groups by level, the
//                     Mode 10 layout slots and the props along the track;
//   ModeSpawns.json   every mode's title and player spawn points, one per level (Mode 11:
//                     one per roster car); the menu offers the levels these lists have.
// Positions are [x, y, z] in metres in the track's frame (the first straight runs up +Z from
// the origin, the loop turns right); yaw is degrees about +Y. A file that is missing or not
// valid JSON is an error naming the file, and the stage is built without it; an entry that
// names a missing template or holds a bad transform is an error naming the file and the
// entry, and only that entry is left out.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "racingkit/track/TrackLayout.h"

namespace content {

/// A named place: where a spawn point, bump, slot or prop stands.
struct PlacedPoint {
    std::string name;
    std::vector<float> position;  ///< [x, y, z]
    float yaw = 0.0f;             ///< degrees about +Y

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("position", position);
        v("yaw", yaw);
    }
};

/// A vehicle template the stage builds for itself (robots, opponents) from a tuning asset.
struct StageVehicle {
    std::string name;
    std::string tuning;
    std::vector<float> colour;  ///< [r, g, b] or [r, g, b, a], 0 … 1

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("tuning", tuning);
        v("colour", colour);
    }
};

/// What the stage's start spawns in one mode (through a RobotManager bound to the manager).
struct RobotWave {
    int mode = 0;
    int robots = 0;     ///< SpawnRobot count
    int fugitives = 0;  ///< SpawnFugitive count

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("robots", robots);
        v("fugitives", fugitives);
    }
};

/// The speed bumps of one level.
struct BumpGroup {
    std::string name;
    std::vector<PlacedPoint> bumps;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("bumps", bumps);
    }
};

/// A prop cloned from a template by resource path.
struct PlacedProp {
    std::string prefab;  ///< resource path of the template ("Props/Crate")
    std::vector<float> position;
    float yaw = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("template", prefab);
        v("position", position);
        v("yaw", yaw);
    }
};

/// The track's shape (racingkit::TrackLayout; absent members keep its defaults).
struct TrackSetup {
    racingkit::TrackLayout layout;

    template <class V>
    void Fields(V& v) {
        v("straightLength", layout.straightLength);
        v("turnRadius", layout.turnRadius);
        v("roadWidth", layout.roadWidth);
        v("startLine", layout.startLine);
        v("checkpointCount", layout.checkpointCount);
        v("waypointSpacing", layout.waypointSpacing);
        v("waypointRadius", layout.waypointRadius);
        v("cornerSpeed", layout.cornerSpeed);
        v("gridSlots", layout.gridSlots);
        v("gridFirstRow", layout.gridFirstRow);
        v("gridRowSpacing", layout.gridRowSpacing);
        v("groundMargin", layout.groundMargin);
        v("spawnHeight", layout.spawnHeight);
    }
};

/// The kit's race settings for the stage (the garage's stored choices apply on top).
struct RaceSetup {
    std::string playerVehicle = "SMOKE";  ///< the player's vehicle until the garage's choice is stored
    int totalRacers = 5;
    int totalLaps = 3;
    float countdownTime = 3.0f;
    std::vector<StageVehicle> opponents;  ///< driven in turn; their names are shown
    std::vector<int> raceRewards{3000, 2000, 1000};

    template <class V>
    void Fields(V& v) {
        v("playerVehicle", playerVehicle);
        v("totalRacers", totalRacers);
        v("totalLaps", totalLaps);
        v("countdownTime", countdownTime);
        v("opponents", opponents);
        v("raceRewards", raceRewards);
    }
};

/// A tree beside the track: "pine" or "round", scaled.
struct SceneryTree {
    std::vector<float> position;  ///< [x, y, z] of its foot
    std::string kind = "pine";
    float scale = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("kind", kind);
        v("scale", scale);
    }
};

/// A building beside the track: a block with windows, solid and on the view-block layer (a
/// fleeing driver loses sight of the player behind it).
struct SceneryBuilding {
    std::vector<float> position;  ///< [x, y, z] of the middle of its foot
    std::vector<float> size{12.0f, 18.0f, 12.0f};
    float yaw = 0.0f;
    std::vector<float> colour{0.80f, 0.78f, 0.72f};  ///< the walls, [r, g, b]

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("size", size);
        v("yaw", yaw);
        v("colour", colour);
    }
};

/// What the track is dressed with: textures on the road and ground, red and white kerbs on
/// the edges of the turns, a chequered start line, solid barriers round the outside of the
/// turns, trees and buildings.
struct SceneryLayout {
    float groundTile = 10.0f;    ///< metres of ground one repeat of its texture covers
    float kerbWidth = 0.9f;      ///< metres, just outside the road's edge
    float kerbLength = 2.0f;     ///< metres of each red or white block
    float barrierOffset = 11.0f; ///< metres outside the road's edge
    float barrierHeight = 0.9f;
    float startLineLength = 2.0f;
    std::vector<SceneryTree> trees;
    std::vector<SceneryBuilding> buildings;

    template <class V>
    void Fields(V& v) {
        v("groundTile", groundTile);
        v("kerbWidth", kerbWidth);
        v("kerbLength", kerbLength);
        v("barrierOffset", barrierOffset);
        v("barrierHeight", barrierHeight);
        v("startLineLength", startLineLength);
        v("trees", trees);
        v("buildings", buildings);
    }
};

struct StageLayoutFile {
    TrackSetup track;
    RaceSetup race;
    std::vector<StageVehicle> robots;  ///< robot templates, also the fugitives
    PlacedPoint robotAnchor;
    std::vector<PlacedPoint> fugitiveSpawnPoints;
    std::vector<RobotWave> robotWaves;
    std::vector<float> bumpSize{14.0f, 0.08f, 0.6f};  ///< width across the road, height, depth
    std::vector<BumpGroup> speedBumps;                ///< one group per level
    std::vector<PlacedPoint> mode10Layouts;           ///< the empty Mode 10 layout slots
    std::vector<PlacedProp> props;
    SceneryLayout scenery;

    template <class V>
    void Fields(V& v) {
        v("track", track);
        v("scenery", scenery);
        v("race", race);
        v("robots", robots);
        v("robotAnchor", robotAnchor);
        v("fugitiveSpawnPoints", fugitiveSpawnPoints);
        v("robotWaves", robotWaves);
        v("bumpSize", bumpSize);
        v("speedBumps", speedBumps);
        v("mode10Layouts", mode10Layouts);
        v("props", props);
    }
};

/// One mode's title and player spawn points.
struct ModeSpawns {
    int mode = 0;
    std::string title;
    std::vector<PlacedPoint> levels;

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("title", title);
        v("levels", levels);
    }
};

struct ModeSpawnsFile {
    std::vector<ModeSpawns> modes;

    template <class V>
    void Fields(V& v) {
        v("modes", modes);
    }
};

/// Both files as read, with the names the errors give them.
struct StageData {
    StageLayoutFile layout;
    std::string layoutFile = "data/stage/StageLayout.json";
    ModeSpawnsFile spawns;
    std::string spawnsFile = "data/stage/ModeSpawns.json";
};

/// Reads both files (each missing or malformed one logged, its part left empty). The files
/// are read once per process and shared (engine::DataAssets).
StageData LoadStageData();
/// The position and rotation of a place; nothing (and `problem` says why) for a position
/// that is not three numbers within 10 km, or a yaw beyond ±3600°.
struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};
std::optional<Pose> PoseOf(const PlacedPoint& p, std::string& problem);
std::optional<engine::Vector3> PositionOf(const std::vector<float>& v, std::string& problem);

/// Logs the error of one refused entry: "<file>: <entry> refused: <problem>".
void RefuseEntry(const std::string& file, const std::string& entry, const std::string& problem);

/// The levels the stage offers for `mode` (the entries of its spawn list that pass their checks).
int LevelCount(const ModeSpawnsFile& spawns, int mode);

}  // namespace content
