/*
 * Reads the bot's flags in one pass over the command line. The table says which flags exist and
 * which take a value, Apply checks and stores each one, and the rules about combining flags are
 * tested after the loop. The first bad flag ends the parse with its error text; arguments that
 * match no flag are passed over.
 */
#include "game/stage/autoplay/AutoplayOptions.h"

#include <limits>

#include "engine/base/Strings.h"
#include "game/stage/GameContentModeEnum.h"

namespace {

/// Applies one flag's value; an error text, empty when fine.
std::string Apply(AutoplayOptions& o, std::string_view flag, const std::string& value) {
    if (flag == "--autoplay") return {};
    if (flag == "--fail") {
        o.fail = true;
        return {};
    }
    // Parsed before the flag is known; only --mode and --level look at the result, so a vehicle
    // name that is no number does no harm.
    const auto number = engine::text::TryParseInt(value);
    if (flag == "--mode") {
        if (!number || *number < 1 || *number > kModeCount)
            return "--mode needs a mode from 1 to 11, got '" + value + "'";
        o.mode = *number;
    } else if (flag == "--level") {
        if (!number || *number < 0) return "--level needs a level from 0, got '" + value + "'";
        o.level = *number;
    } else if (flag == "--vehicle") {
        if (value.empty()) return "--vehicle needs a vehicle's name";
        o.vehicle = value;
    } else if (flag == "--seed") {
        // Read as 64 bits so the full unsigned 32-bit range fits, and 4294967296 is refused
        // instead of wrapping to 0.
        const auto seed = engine::text::TryParseInt64(value);
        if (!seed || *seed < 0 || *seed > std::numeric_limits<uint32_t>::max())
            return "--seed needs a number from 0 to 4294967295, got '" + value + "'";
        o.seed = static_cast<uint32_t>(*seed);
    }
    return {};
}

}  // namespace

const std::vector<AutoplayOptions::Flag>& AutoplayOptions::Flags() {
    static const std::vector<Flag> flags = {
        {"--autoplay", ""}, {"--mode", "N"}, {"--level", "L"}, {"--vehicle", "NAME"}, {"--seed", "S"}, {"--fail", ""},
    };
    return flags;
}

AutoplayOptions AutoplayOptions::Parse(int argc, const char* const* argv) {
    AutoplayOptions o;
    bool autoplay = false, modeGiven = false, extraGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        for (const Flag& f : Flags()) {
            std::string value;
            bool matched = arg == f.name;
            // Accepts the joined form: "--mode=3" has '=' at index 6 and gives "3", while
            // "--model" has 'l' there and does not match. The size test keeps that index inside
            // the argument.
            if (!matched && !f.value.empty() && arg.size() > f.name.size() && arg.starts_with(f.name) &&
                arg[f.name.size()] == '=') {
                matched = true;
                value = std::string(arg.substr(f.name.size() + 1));
            } else if (matched && !f.value.empty()) {
                if (i + 1 >= argc) {
                    o.error = std::string(f.name) + " needs a value (" + std::string(f.value) + ")";
                    return o;
                }
                // Advancing i consumes the value, so the outer loop does not read it again as a
                // flag.
                value = argv[++i];
            }
            if (!matched) continue;
            o.error = Apply(o, f.name, value);
            // enabled is set only at the end, so an early return leaves it false.
            if (!o.error.empty()) return o;
            autoplay = autoplay || f.name == "--autoplay";
            modeGiven = modeGiven || f.name == "--mode";
            extraGiven = extraGiven || f.name != "--autoplay";
            break;
        }
    }
    // "--level 2" alone gets the first message and "--autoplay --level 2" the second. "--autoplay"
    // alone is no error but leaves this bot disabled.
    if (!autoplay && extraGiven)
        o.error = "--mode, --level, --vehicle, --seed and --fail go with --autoplay";
    else if (extraGiven && !modeGiven)
        o.error = "--level, --vehicle, --seed and --fail go with --autoplay --mode N";
    o.enabled = autoplay && modeGiven;
    return o;
}
