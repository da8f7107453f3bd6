/*
 * Supplies the prop settings by value and turns their number lists into vectors and colours; a
 * failed load or a list of the wrong length is logged and replaced, so callers need no check for
 * either.
 */
#include "content/destruction/PropTuning.h"

#include "engine/base/Log.h"
#include "engine/json/DataAsset.h"

namespace content {

namespace {
constexpr std::string_view kTuningAsset = "destruction/BreakableProps";
}

BreakablePropsTuning PropTuning() {
    // The built-in values stand in when the file cannot be had, so the props still break.
    if (auto loaded = engine::DataAssets::Load<BreakablePropsTuning>(kTuningAsset)) return *loaded;
    engine::Log::Error("Destruction content: content/data/destruction/BreakableProps.json could not be read; the "
                       "built-in prop tuning is used");
    return {};
}

engine::Vector3 ToVector3(const std::vector<float>& v, engine::Vector3 fallback, const char* what) {
    // Nothing is padded or cut: an empty list and one of four numbers both take the fallback.
    if (v.size() == 3) return {v[0], v[1], v[2]};
    engine::Log::Warning(std::string("Destruction content: ") + what + " needs three numbers; the built-in value is used");
    return fallback;
}

engine::Color ToColor(const std::vector<float>& v, const char* what) {
    // An added alpha makes four numbers and so gives grey, not a see-through colour.
    if (v.size() == 3) return {v[0], v[1], v[2]};
    engine::Log::Warning(std::string("Destruction content: ") + what + " needs three numbers; grey is used");
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace content
