/*
 * Reads the stage's driving data and the stunt table from JSON, and turns their plain number
 * arrays and stunt entries into the engine's and vehicle package's types. Bad input is logged and
 * replaced by a built-in value, so callers get usable data without checking for errors.
 */
#include "content/driving/DrivingTuning.h"

#include "engine/base/Log.h"
#include "engine/json/DataAsset.h"
#include "vehicle/StuntTable.h"

namespace content::driving {

namespace {

template <class T>
T LoadOrBuiltIn(std::string_view asset) {
    if (auto loaded = engine::DataAssets::Load<T>(asset)) return *loaded;
    engine::Log::Error("Driving content: content/data/" + std::string(asset) +
                       ".json could not be read; the built-in values are used");
    // An empty initialiser yields the member defaults declared in DrivingTuning.h, so those are
    // the fallback values.
    return {};
}

}  // namespace

DrivingStageTuning DrivingStage() { return LoadOrBuiltIn<DrivingStageTuning>("driving/DrivingStage"); }

StuntTableTuning StuntTable() { return LoadOrBuiltIn<StuntTableTuning>("driving/StuntTable"); }

std::vector<vehicle::StuntDefinition> StuntDefinitions(const StuntTableTuning& table) {
    // A table file that failed to load also lands here, because its default list is empty. A
    // single listed stunt replaces the whole built-in set.
    if (table.stunts.empty()) return vehicle::StuntTable::DefaultStunts();
    std::vector<vehicle::StuntDefinition> out;
    for (const StuntTuning& s : table.stunts) {
        vehicle::StuntDefinition d;
        d.name = s.name;
        d.rotationAxis = Vector(s.rotationAxis, engine::Vector3::Right, "a stunt's rotationAxis");
        d.precision = s.precision;
        d.angle = s.angle;
        d.scoreRate = s.scoreRate;
        d.multiplier = s.multiplier;
        d.boostAdd = s.boostAdd;
        out.push_back(std::move(d));
    }
    return out;
}

engine::Vector3 Vector(const std::vector<float>& v, engine::Vector3 fallback, const char* what) {
    // Exactly three numbers are required; two or four both give the fallback.
    if (v.size() == 3) return {v[0], v[1], v[2]};
    engine::Log::Warning(std::string("Driving content: ") + what + " needs three numbers; the built-in value is used");
    return fallback;
}

}  // namespace content::driving
