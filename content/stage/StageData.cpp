/*
 * Loads the two stage files and checks the places in them. LoadStageData returns the records
 * unchecked; the checks run when PoseOf or PositionOf turns a raw entry into engine types,
 * returning nothing and the reason in `problem` on failure. LevelCount applies the same PoseOf
 * check, so a level with a refused pose is not counted.
 */
#include "content/stage/StageData.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/json/DataAsset.h"

namespace content {

namespace {

constexpr float kReach = 10000.0f;  ///< metres from the origin a place may stand
constexpr float kYawLimit = 3600.0f;

/// Reads `data/stage/<name>.json` into `out`; `file` names it in later errors.
template <class Record>
void Load(const char* name, std::string& file, Record& out) {
    file = std::string("data/stage/") + name + ".json";
    // On failure `out` is left untouched, so the record keeps its member defaults, such as 3 laps.
    if (auto record = engine::DataAssets::Load<Record>(std::string("stage/") + name))
        out = *record;
    else
        engine::Log::Error("No usable stage data " + file + ": the stage is built without it");
}

}  // namespace

StageData LoadStageData() {
    StageData data;
    Load("StageLayout", data.layoutFile, data.layout);
    Load("ModeSpawns", data.spawnsFile, data.spawns);
    return data;
}

std::optional<engine::Vector3> PositionOf(const std::vector<float>& v, std::string& problem) {
    if (v.size() != 3) {
        problem = engine::Format("position needs 3 numbers, has {0}", static_cast<int>(v.size()));
        return std::nullopt;
    }
    // The negated <= also refuses NaN, which fails any such comparison; exactly 10000 passes,
    // 10001 does not.
    for (float x : v)
        if (!(std::fabs(x) <= kReach)) {
            problem = engine::Format("position {0} lies beyond {1} m", engine::Vector3(v[0], v[1], v[2]), kReach);
            return std::nullopt;
        }
    return engine::Vector3(v[0], v[1], v[2]);
}

std::optional<Pose> PoseOf(const PlacedPoint& p, std::string& problem) {
    auto position = PositionOf(p.position, problem);
    // PositionOf has already filled in `problem`, so the yaw is not examined.
    if (!position) return std::nullopt;
    if (!(std::fabs(p.yaw) <= kYawLimit)) {
        problem = engine::Format("yaw {0} is beyond ±{1}°", p.yaw, kYawLimit);
        return std::nullopt;
    }
    return Pose{*position, engine::Quaternion::Euler(0.0f, p.yaw, 0.0f)};
}

void RefuseEntry(const std::string& file, const std::string& entry, const std::string& problem) {
    engine::Log::Error(file + ": " + entry + " refused: " + problem);
}

int LevelCount(const ModeSpawnsFile& spawns, int mode) {
    int count = 0;
    for (const ModeSpawns& m : spawns.modes) {
        if (m.mode != mode) continue;
        // Entries sharing a mode number add up: lists with 3 and 2 valid points give 5.
        for (const PlacedPoint& p : m.levels) {
            std::string problem;
            if (PoseOf(p, problem)) ++count;
        }
    }
    return count;
}

}  // namespace content
