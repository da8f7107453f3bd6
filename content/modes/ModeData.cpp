/*
 * Loads the two mode files into optional records and checks the numbers that the builders take
 * from them. Load finds and reads a file, then passes its text to Parse, which the public
 * ParseMode functions also use for text already in hand. Sizes and colours are checked later,
 * entry by entry, through SizeOf and ColourOf.
 */
#include "content/modes/ModeData.h"

#include "content/vehicles/VehicleContent.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"

namespace content {

namespace {

// Both bounds are inclusive, and SizeOf uses them for its test and its message alike.
constexpr float kSmallest = 0.01f;
constexpr float kLargest = 500.0f;

template <class Record>
std::optional<Record> Parse(const std::string& text, const std::string& file) {
    Record record;
    std::string error;
    if (!engine::json::FromJson(text, record, &error)) {
        engine::Log::Error("The mode data " + file + " is malformed (its objects are left out): " + error);
        return std::nullopt;
    }
    return record;
}

/// Reads `data/modes/<name>.json`; `file` becomes the path read.
template <class Record>
std::optional<Record> Load(const char* name, std::string& file) {
    const auto found = engine::Resources::FindFile(std::string("data/modes/") + name, {".json"});
    // When nothing is found, `file` keeps the default path from ModeData, so the error below still
    // has a name to give.
    if (found) file = found->string();
    const auto text = found ? engine::Resources::ReadText(*found) : std::nullopt;
    if (!text) {
        engine::Log::Error("Cannot read the mode data " + file + ": its objects are left out");
        return std::nullopt;
    }
    return Parse<Record>(*text, file);
}

}  // namespace

ModeData LoadModeData() {
    ModeData data;
    data.mode10 = Load<Mode10File>("Mode10Levels", data.mode10File);
    data.mode11 = Load<Mode11File>("Mode11Stage", data.mode11File);
    return data;
}

std::optional<Mode10File> ParseMode10(const std::string& text, const std::string& file) {
    return Parse<Mode10File>(text, file);
}

std::optional<Mode11File> ParseMode11(const std::string& text, const std::string& file) {
    return Parse<Mode11File>(text, file);
}

// Writes `problem` only on failure; Parts relies on that, taking an empty text as passed. For
// example, {3.6, 2, 6.8} passes, while {0, 2, 6.8} fails because 0 is below 0.01.
std::optional<engine::Vector3> SizeOf(const std::vector<float>& v, std::string& problem) {
    bool fine = v.size() == 3;
    for (float x : v) fine = fine && x >= kSmallest && x <= kLargest;
    if (!fine) {
        problem = engine::Format("size needs 3 lengths from {0} to {1} m", kSmallest, kLargest);
        return std::nullopt;
    }
    return engine::Vector3(v[0], v[1], v[2]);
}

std::optional<engine::Color> ColourOf(const std::vector<float>& v, std::string& problem) {
    const auto colour = ColourFromNumbers(v);
    if (!colour) problem = "colour needs 3 or 4 numbers from 0 to 1";
    return colour;
}

}  // namespace content
