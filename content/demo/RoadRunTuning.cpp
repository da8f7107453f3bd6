/*
 * Supplies the road run's tuning from its data file and turns its number lists into vectors, with
 * a logged fallback when the data cannot be used.
 */
#include "content/demo/RoadRunTuning.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/json/DataAsset.h"

namespace content {

const RoadRunTuning& RoadRunTuning::Get() {
    if (auto loaded = engine::DataAssets::Load<RoadRunTuning>("demo/RoadRun")) return *loaded;
    // A function-local static is initialised once, so repeated calls without a readable file log
    // the error a single time.
    static const RoadRunTuning defaults = [] {
        engine::Log::Error(
            "Road run: content/data/demo/RoadRun.json could not be read; the road has no figures or "
            "obstacles");
        return RoadRunTuning{};
    }();
    return defaults;
}

engine::Vector3 TuningVector(const std::vector<float>& v, engine::Vector3 fallback, const char* what) {
    if (v.size() == 3) return {v[0], v[1], v[2]};
    engine::Log::Warning(std::string("Road run: ") + what + " needs three numbers");
    return fallback;
}

}  // namespace content
