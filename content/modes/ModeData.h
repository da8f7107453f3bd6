#pragma once
// The designer data of Modes 10 and 11, read from content/data/modes/:
//   Mode10Levels.json  the five parking levels, each placed in its layout slot of the stage
//                      (Model10LevelGO): the target zone (centre, yaw, size), the rectangle
//                      whose corners carry the corner sensors (half extents in the zone's
//                      frame: a parked car must cover all four), and the obstacles, each of a
//                      kind (size and colour) and placed on the ground;
//   Mode11Stage.json   where the zombie area stands (its +z points away from the cars), the
//                      contact zone and the floor (a thick box under the area, its top at the
//                      ground, so that parts the cars drive into the ground do not fall
//                      through) in the area's frame, the parts of one zombie (the "hub" part
//                      holds the others by joints) and the zombie groups, one per level, as
//                      [x, z] places of zombies.
// Positions are [x, y, z] in metres, sizes [x, y, z] full lengths, yaw degrees about +y,
// checked as the stage's own data is (StageData.h); colours [r, g, b(, a)] from 0 to 1. A file
// that is missing or not valid JSON is an error naming the file (that mode's objects are left
// out); an entry with a bad number is an error naming the file and the entry, and only that
// entry is left out.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

/// A box placed in its parent's frame.
struct PlacedBox {
    std::string name;
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<float> size;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("position", position);
        v("yaw", yaw);
        v("size", size);
    }
};

/// A kind of Mode 10 obstacle: its size and colour.
struct ObstacleKind {
    std::string kind;
    std::vector<float> size;
    std::vector<float> colour;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("size", size);
        v("colour", colour);
    }
};

/// One Mode 10 obstacle: a kind at a place on the ground (`size` overrides the kind's).
struct PlacedObstacle {
    std::string kind;
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<float> size;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("position", position);
        v("yaw", yaw);
        v("size", size);
    }
};

struct Mode10Zone {
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<float> size{3.6f, 2.0f, 6.8f};
    std::vector<float> sensorRectangle{0.2f, 1.2f};  ///< half extents [x, z] of the sensors' rectangle

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("yaw", yaw);
        v("size", size);
        v("sensorRectangle", sensorRectangle);
    }
};

struct Mode10Level {
    std::string name;
    Mode10Zone zone;
    std::vector<PlacedObstacle> obstacles;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("zone", zone);
        v("obstacles", obstacles);
    }
};

struct Mode10File {
    std::vector<float> sensorSize{0.4f, 1.2f, 0.4f};  ///< each corner sensor's box
    std::vector<ObstacleKind> obstacleKinds;
    std::vector<Mode10Level> levels;

    template <class V>
    void Fields(V& v) {
        v("sensorSize", sensorSize);
        v("obstacleKinds", obstacleKinds);
        v("levels", levels);
    }
};

/// One part of a zombie, in the zombie's frame (its feet at the origin, facing −z).
struct ZombiePart {
    std::string name;
    std::vector<float> center;
    std::vector<float> size;
    float mass = 5.0f;
    std::vector<float> colour;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("center", center);
        v("size", size);
        v("mass", mass);
        v("colour", colour);
    }
};

struct ZombieGroup {
    std::string name;
    std::vector<std::vector<float>> zombies;  ///< [x, z] of each zombie in the area's frame

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("zombies", zombies);
    }
};

struct Mode11File {
    PlacedBox area;                        ///< its position and yaw in the stage
    PlacedBox contactZone;                 ///< M11_CarCollider's trigger
    PlacedBox floor;                       ///< solid, not drawn
    std::vector<ZombiePart> zombieParts;
    std::string hub = "Torso";             ///< the part the others are jointed to
    float breakForce = 1200.0f;            ///< newtons that tear a part off its zombie
    std::vector<ZombieGroup> groups;       ///< one per level

    template <class V>
    void Fields(V& v) {
        v("area", area);
        v("contactZone", contactZone);
        v("floor", floor);
        v("zombieParts", zombieParts);
        v("hub", hub);
        v("breakForce", breakForce);
        v("groups", groups);
    }
};

/// The mode data as read, with the file names the errors give.
struct ModeData {
    std::optional<Mode10File> mode10;
    std::string mode10File = "data/modes/Mode10Levels.json";
    std::optional<Mode11File> mode11;
    std::string mode11File = "data/modes/Mode11Stage.json";
};

/// Reads both files (a missing or malformed one is logged and left empty).
ModeData LoadModeData();
/// Reads one file's text; nothing (logged, naming `file`) when it is not valid.
std::optional<Mode10File> ParseMode10(const std::string& text, const std::string& file);
std::optional<Mode11File> ParseMode11(const std::string& text, const std::string& file);

/// A size: three lengths from 0.01 to 500 m; nothing, with `problem` saying why, otherwise.
std::optional<engine::Vector3> SizeOf(const std::vector<float>& v, std::string& problem);
/// A colour of the data, with `problem` set when it is not one.
std::optional<engine::Color> ColourOf(const std::vector<float>& v, std::string& problem);

}  // namespace content
