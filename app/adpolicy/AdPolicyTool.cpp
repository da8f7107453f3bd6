/*
 * Runs the command from arguments to report: parse, load the asset, check the chosen parameter
 * set, simulate the week, write it out. Every stage that can fail returns code 2 with a message on
 * the error stream, so a report is written only after all of them have succeeded. The log sink is
 * registered just around the simulation, the one stage in which the policies run.
 */
#include "AdPolicyTool.h"

#include <memory>

#include "AdPolicyOptions.h"
#include "PolicyWeek.h"
#include "WeekReport.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"

namespace adpolicy {

using ZEM::AdFrame::AdParamScriptObject;
using ZEM::AdFrame::SerializableDateTime;

namespace {

constexpr int kBadInput = 2;

/// The asset at `path`, or a message saying why there is none.
std::shared_ptr<AdParamScriptObject> LoadAsset(const std::filesystem::path& path, std::string& error) {
    // Reading and parsing fail with different messages, and a null result means that `error` has
    // been filled in.
    const auto text = engine::Resources::ReadText(path);
    if (!text) {
        error = "cannot read the ad parameter asset " + path.string();
        return nullptr;
    }
    auto asset = std::make_shared<AdParamScriptObject>();
    std::string why;
    if (!engine::json::FromJson(*text, *asset, &why)) {
        error = "the ad parameter asset " + path.string() + " is malformed: " + why;
        return nullptr;
    }
    return asset;
}

// Returns an empty text for a valid date. The fields are printed one by one, as they stand in the
// asset, so the message shows which of them is out of range.
std::string BadDate(const SerializableDateTime& d, const char* field) {
    if (d.IsValid()) return {};
    return engine::Format("its AdLimitPara.{0} {1}-{2}-{3} {4}:{5}:{6} is not a valid date-time", field, d.year,
                          d.month, d.day, d.hour, d.minute, d.second);
}

/// Lines of the policies' log, for --log.
class StderrSink final : public engine::LogSink {
public:
    explicit StderrSink(std::ostream& err) : err_(err) {}
    void Write(const engine::LogEntry& e) override {
        // Indexed by the numeric value of the level, so the order must match the engine's enum,
        // and a new level there needs a name here.
        static constexpr const char* kLevels[] = {"info", "warning", "error"};
        err_ << "[" << kLevels[static_cast<int>(e.level)] << "] " << e.text << "\n";
    }

private:
    // Held by reference: the stream must outlive the sink's registration with the log.
    std::ostream& err_;
};

}  // namespace

int RunAdPolicy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = ParseAdPolicyOptions(args);
    if (!parsed.options) {
        err << "adpolicy: " << parsed.error << "\n" << kAdPolicyUsage;
        return kBadInput;
    }
    const AdPolicyOptions& options = *parsed.options;
    if (options.help) {
        out << kAdPolicyUsage;
        return 0;
    }

    const std::filesystem::path path =
        options.asset.empty() ? engine::Resources::ContentRoot() / "data" / std::filesystem::path("广告参数SO.json")
                              : options.asset;
    std::string error;
    std::shared_ptr<AdParamScriptObject> asset = LoadAsset(path, error);
    if (!asset) {
        err << "adpolicy: " << error << "\n";
        return kBadInput;
    }
    // An index from the command line wins over the asset's own. The range check below covers both,
    // as the asset's number may be wrong too: with 3 sets, 0 to 2 pass.
    const int index = options.index.value_or(asset->currentParamIndex);
    const int count = static_cast<int>(asset->adParams.size());
    if (index < 0 || index >= count) {
        err << "adpolicy: " << path.string() << " has no parameter set " << index << " (it holds " << count << ")\n";
        return kBadInput;
    }
    const auto& limits = asset->adParams[static_cast<size_t>(index)].AdLimitPara;
    // Both dates are checked even when treasure is switched off, because the text report converts
    // and prints both of them regardless.
    for (const std::string& fault :
         {BadDate(limits.limitTime, "limitTime"), BadDate(limits.limitTime_treasure, "limitTime_treasure")}) {
        if (fault.empty()) continue;
        err << "adpolicy: parameter set " << index << " of " << path.string() << ": " << fault << "\n";
        return kBadInput;
    }

    // The pointer is kept so that the same sink can be taken out again; it stays null without
    // --log.
    std::shared_ptr<engine::LogSink> sink;
    if (options.log) {
        sink = std::make_shared<StderrSink>(err);
        engine::Log::AddSink(sink);
    }
    const PolicyWeek week = ExplainWeek(asset, index, path.string(), options);
    // Removed before the error check, so that the failing return does not leave a sink registered
    // that refers to the caller's stream.
    if (sink) engine::Log::RemoveSink(sink);
    if (!week.error.empty()) {
        err << "adpolicy: " << week.error << "\n";
        return kBadInput;
    }
    WriteWeek(week, options.format, out);
    return 0;
}

}  // namespace adpolicy
