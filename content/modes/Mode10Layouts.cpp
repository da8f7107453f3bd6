// The Mode 10 parking layouts: in each slot of the stage's Model10LevelGO, a "Parking" object
// shown only in Mode 10 with the level's target zone (its painted outline, its trigger and the
// four corner sensors with their markers) and the obstacles, tagged "M10_MinusScore".

#include <map>

#include "content/modes/ModeBlocks.h"
#include "content/modes/ModeBuilders.h"
#include "content/stage/StageData.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "game/modes/mode10/M10_MinusScoreCollider.h"
#include "game/modes/mode10/M10_Target.h"
#include "game/modes/mode10/M10_Target_Point.h"
#include "game/stage/ModeUI.h"
#include "game/stage/RaceManager.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using mode_blocks::Block;
using mode_blocks::Collision;

namespace {

constexpr Color kLineColour{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kMarkerColour{0.98f, 0.82f, 0.10f, 1.0f};
constexpr float kLineWidth = 0.12f;
constexpr float kPaint = 0.02f;  ///< height of painted markings

// An obstacle kind after its checks: the size is the default for obstacles that give none of their
// own, the colour applies to every obstacle of the kind.
struct Kind {
    Vector3 size;
    Color colour;
};

/// The obstacle kinds that pass their checks, by name.
std::map<std::string, Kind> Kinds(const Mode10File& data, const std::string& file) {
    std::map<std::string, Kind> kinds;
    for (size_t i = 0; i < data.obstacleKinds.size(); ++i) {
        const ObstacleKind& k = data.obstacleKinds[i];
        std::string problem;
        const auto size = SizeOf(k.size, problem);
        // The colour is checked only once the size has passed, so `problem` holds the first
        // failure; a missing name then replaces it.
        const auto colour = size ? ColourOf(k.colour, problem) : std::nullopt;
        if (k.kind.empty()) problem = "no kind";
        if (!size || !colour || k.kind.empty()) {
            RefuseEntry(file, engine::Format("obstacleKinds[{0}] \"{1}\"", static_cast<int>(i), k.kind), problem);
            continue;
        }
        // When a name occurs twice, the later valid entry replaces the earlier one. A refused
        // entry never gets here, so obstacles that name it are refused too unless another entry
        // defines that kind.
        kinds[k.kind] = Kind{*size, *colour};
    }
    return kinds;
}

/// The zone's outline, painted on the ground.
void PaintOutline(SceneObject& zone, Vector3 size) {
    // Only three sides are painted: the edge at -z stays open. A zone 3 wide and 5 long gets side
    // lines at x = -1.5 and 1.5 and a back line at z = 2.5.
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const Quaternion none = Quaternion::Identity;
    Block(zone, "Line Left", {-hx, 0.0f, 0.0f}, none, {kLineWidth, kPaint, size.z}, kLineColour, Collision::None);
    Block(zone, "Line Right", {hx, 0.0f, 0.0f}, none, {kLineWidth, kPaint, size.z}, kLineColour, Collision::None);
    Block(zone, "Line Back", {0.0f, 0.0f, hz}, none, {size.x, kPaint, kLineWidth}, kLineColour, Collision::None);
}

// Builds the target zone with its outline and corner sensors under `parking`. All checks come
// before the first object is created, so a refused zone returns false and leaves nothing behind.
bool BuildZone(SceneObject& parking, const Mode10Zone& z, const Vector3& sensorSize, const std::string& file,
               const std::string& entry) {
    std::string problem;
    const auto pose = PoseOf(PlacedPoint{"", z.position, z.yaw}, problem);
    const auto size = pose ? SizeOf(z.size, problem) : std::nullopt;
    // `size` is tested first because the limits read it, and the element count before the elements
    // are indexed. The two values are half lengths: a zone 3 wide and 5 long accepts up to 1.5 and
    // 2.5. A NaN fails the comparisons and is refused as well.
    if (size && !(z.sensorRectangle.size() == 2 && z.sensorRectangle[0] >= 0.0f && z.sensorRectangle[1] >= 0.0f &&
                  z.sensorRectangle[0] <= size->x * 0.5f && z.sensorRectangle[1] <= size->z * 0.5f))
        problem = "sensorRectangle needs 2 half lengths from 0 to half the zone's size";
    // `size` alone is not enough here: a bad sensorRectangle leaves it set and shows only in
    // `problem`.
    if (!size || !problem.empty()) {
        RefuseEntry(file, entry + ".zone", problem);
        return false;
    }
    SceneObject& zone = Block(parking, "M10_Target", pose->position, pose->rotation, *size, std::nullopt, Collision::Trigger);
    auto& target = zone.AddComponent<M10_Target>();
    PaintOutline(zone, *size);
    const float ix = z.sensorRectangle[0], iz = z.sensorRectangle[1];
    // The corners go round the rectangle in order, starting at -x, -z. Half lengths of 1.2 and 2
    // put the sensor centres at x = -1.2 or 1.2 and z = -2 or 2.
    const Vector3 corners[] = {{-ix, 0.0f, -iz}, {ix, 0.0f, -iz}, {ix, 0.0f, iz}, {-ix, 0.0f, iz}};
    for (int c = 0; c < 4; ++c) {
        SceneObject& sensor = Block(zone, engine::Format("M10_Target_Point {0}", c + 1), corners[c], Quaternion::Identity,
                                    sensorSize, std::nullopt, Collision::Trigger);
        // The target gets its sensors in corner order, matching the numbers 1 to 4 in their names.
        target.targetPoints.emplace_back(&sensor.AddComponent<M10_Target_Point>());
        // The marker is only paint: it has no collision, so the sensor's own trigger is the one
        // that detects.
        Block(sensor, "Marker", Vector3(), Quaternion::Identity, {sensorSize.x, kPaint, sensorSize.z}, kMarkerColour,
              Collision::None);
    }
    return true;
}

// Places the level's obstacles. Each is checked on its own, so a bad one is reported and skipped
// while the rest are still built.
void BuildObstacles(SceneObject& parking, const Mode10Level& level, const std::map<std::string, Kind>& kinds,
                    const std::string& file, const std::string& entry) {
    for (size_t i = 0; i < level.obstacles.size(); ++i) {
        const PlacedObstacle& o = level.obstacles[i];
        const std::string name = engine::Format("{0}.obstacles[{1}] \"{2}\"", entry, static_cast<int>(i), o.kind);
        const auto kind = kinds.find(o.kind);
        std::string problem = kind == kinds.end() ? "no obstacle kind \"" + o.kind + "\"" : "";
        const auto pose = problem.empty() ? PoseOf(PlacedPoint{"", o.position, o.yaw}, problem) : std::nullopt;
        // Each check runs only if the one before it passed. A pose therefore implies that the kind
        // was found, which makes reading `kind->second` valid here and below. An empty size means
        // the kind's default; a size that is given must pass SizeOf.
        const auto size = !pose ? std::nullopt : o.size.empty() ? std::optional(kind->second.size) : SizeOf(o.size, problem);
        if (!size) {
            RefuseEntry(file, name, problem);
            continue;
        }
        // Object names count from 1 but error messages use the file's index from 0, so
        // obstacles[0] of kind "cone" becomes "cone 1".
        SceneObject& block = Block(parking, engine::Format("{0} {1}", o.kind, static_cast<int>(i) + 1), pose->position,
                                   pose->rotation, *size, kind->second.colour, Collision::Solid);
        // Uses the collider class's own constant, so the tag set here and the one it declares
        // cannot drift apart.
        block.SetTag(M10_MinusScoreCollider::kObstacleTag);
    }
}

}  // namespace

// Pairs levels with the stage's slots by index: levels[i] is built in Model10LevelGO[i]. The
// sensor size is shared by all levels, so a bad one stops the whole build, whereas later errors
// cost only their own entry.
void BuildMode10Layouts(RaceManager& race, const Mode10File& data, const std::string& file) {
    std::string problem;
    const auto sensorSize = SizeOf(data.sensorSize, problem);
    if (!sensorSize) {
        RefuseEntry(file, "sensorSize", problem + " (no Mode 10 layouts are built)");
        return;
    }
    const auto kinds = Kinds(data, file);
    const size_t slots = race.Model10LevelGO.size();
    // A mismatch is reported but does not stop the build: with 5 levels and 4 slots, the first
    // four levels are built.
    if (slots != data.levels.size())
        engine::Log::Error(engine::Format("{0}: {1} levels for {2} layout slots of the stage", file,
                                          static_cast<int>(data.levels.size()), static_cast<int>(slots)));
    for (size_t i = 0; i < data.levels.size() && i < slots; ++i) {
        SceneObject* slot = race.Model10LevelGO[i].Get();
        // An empty slot is skipped without a message, and the levels after it keep their own
        // indices.
        if (!slot) continue;
        const Mode10Level& level = data.levels[i];
        const std::string entry = engine::Format("levels[{0}] \"{1}\"", static_cast<int>(i), level.name);
        SceneObject& parking = SceneObject::Create("Parking", *slot);
        parking.AddComponent<ModeUI>().showMode = GameContentModeEnum::Mode10;
        // Obstacles are built only around a valid zone; if the zone is refused, the level's
        // "Parking" object stays empty.
        if (BuildZone(parking, level.zone, *sensorSize, file, entry)) BuildObstacles(parking, level, kinds, file, entry);
    }
}

}  // namespace content
