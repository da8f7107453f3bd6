/*
 * Turns the command line into a GameOptions by looking each argument up in one table, whose
 * entries carry both the help text and the function that stores the value. Parse finds the value
 * and calls that function, stopping at the first error text; Usage prints the same table. Flags
 * that other code reads from the same arguments are listed with NoEffect, so that Parse accepts
 * them. FrameRhythm::For derives a run's pacing and time step from the options.
 */
#include "app/game/GameOptions.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Strings.h"
#include "framework/platform/SimulatedHostArgs.h"

namespace {

/// One flag: its name, the name of its value (none for a switch), what it does (none when the
/// text comes from elsewhere), and how it sets the options (an error text, empty when fine).
struct Flag {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    std::function<std::string(GameOptions&, const std::string&)> apply;
};

// Leaves out untouched on failure, and returns the error text or an empty string. "--frames 0"
// gives "--frames needs a positive number of frames, got '0'".
std::string PositiveInt(const std::string& s, int& out, const char* flag, const char* what) {
    auto v = engine::text::TryParseInt(s);
    if (!v || *v <= 0) return std::string(flag) + " needs " + what + ", got '" + s + "'";
    out = *v;
    return {};
}

/// For flags another part of the program reads from the command line itself.
std::string NoEffect(GameOptions&, const std::string&) { return {}; }

// Built on the first call and kept until the program ends, so the Flag pointer Parse holds stays
// valid. The order here is the order of the usage text.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", "", "no window: nothing is drawn (also without a display)",
         [](GameOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--window", "WxH", "window size in pixels (default 1280x720; 720x1280 is portrait)",
         [](GameOptions& o, const std::string& v) -> std::string {
             // Anything but two parts leaves both sizes unset, so "1280" and "1x2x3" are refused,
             // as are sides outside 1 to 16384. Nothing is stored until both sides have passed.
             const auto parts = engine::text::Split(v, 'x');
             auto w = parts.size() == 2 ? engine::text::TryParseInt(parts[0]) : std::nullopt;
             auto h = parts.size() == 2 ? engine::text::TryParseInt(parts[1]) : std::nullopt;
             if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384)
                 return "--window needs WIDTHxHEIGHT, got '" + v + "'";
             o.windowWidth = *w;
             o.windowHeight = *h;
             return {};
         }},
        {"--seconds", "S", "quit after S seconds of real time",
         [](GameOptions& o, const std::string& v) -> std::string {
             char* end = nullptr;
             const double s = std::strtod(v.c_str(), &end);
             // Refuses trailing text such as "10s". The form !(s > 0) also refuses NaN, for which
             // s <= 0 would be false; an empty value parses as 0 and fails too.
             if (!end || *end || !(s > 0)) return "--seconds needs a positive number, got '" + v + "'";
             o.seconds = s;
             return {};
         }},
        {"--frames", "N", "quit after N frames",
         [](GameOptions& o, const std::string& v) {
             int n = 0;
             std::string e = PositiveInt(v, n, "--frames", "a positive number of frames");
             if (e.empty()) o.frames = n;
             return e;
         }},
        {"--screenshot", "FILE", "write the last frame (of --frames, else frame 60) to FILE as PNG, then quit",
         [](GameOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--screenshot needs a file name";
             o.screenshot = v;
             return {};
         }},
        {"--scene", "N|NAME", "start at build index N or the scene named NAME (e.g. Game) instead of 0",
         [](GameOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--scene needs a build index or a scene name";
             if (auto n = engine::text::TryParseInt(v)) {
                 // A negative number is an error; it is not taken for a scene name.
                 if (*n < 0) return "--scene needs a build index or a scene name, got '" + v + "'";
                 o.startScene = *n;
                 // The last --scene wins: main prefers the name whenever it is set, so an index
                 // given after a name has to clear it.
                 o.startSceneName.clear();
             } else {
                 o.startSceneName = v;
             }
             return {};
         }},
        {"--autoplay", "",
         "a bot plays: with --mode N a stage of mode N from the start scene through the menu, "
         "with --scene Game the road run's bot steers the car",
         [](GameOptions& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        // Read by the stage bot (game/stage/autoplay/AutoplayOptions).
        {"--mode", "N", "with --autoplay: the mode the bot plays (1 ... 11)", NoEffect},
        {"--level", "L", "with --autoplay --mode: the level (from 0; default 0)", NoEffect},
        {"--vehicle", "NAME", "with --autoplay --mode: the garage vehicle to drive (bought when locked)", NoEffect},
        {"--seed", "S", "with --autoplay --mode: seed of the random stream", NoEffect},
        {"--fail", "", "with --autoplay --mode: play the stage to its failure (Modes 10 and 11)", NoEffect},
        {"--profile", "", "print the median frame time split (simulation, UI, drawing) and draw calls at the end",
         [](GameOptions& o, const std::string&) {
             o.profile = true;
             return std::string();
         }},
        {"--unpaced", "",
         "run frames back to back instead of at 60 per second (a bot's headless run always does)",
         [](GameOptions& o, const std::string&) {
             o.unpaced = true;
             return std::string();
         }},
        {"--settings-db", "PATH", "settings database (default: $ZEM_SETTINGS_DB, then the XDG data folder)",
         NoEffect},  // read by the settings store
        {"--platform", "P", "", NoEffect},
        {"--android-sim", "CFG", "", NoEffect},
        {"--help", "", "this text",
         [](GameOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return flags;
}

}  // namespace

FrameRhythm FrameRhythm::For(const GameOptions& options, bool bot, bool drawsPixels, float botStep) {
    FrameRhythm rhythm;
    // Without --unpaced, pacing is dropped just for a bot that draws no pixels; a bot in a window
    // and a headless player stay paced.
    rhythm.paced = !options.unpaced && !(bot && !drawsPixels);
    if (bot) rhythm.fixedStep = botStep;
    return rhythm;
}

// Stops at the first error, with the options before it already set. A --help does not stop the
// reading, but main tests help first: "--help --bogus" prints the usage, "--bogus --help" reports
// the error.
GameOptions GameOptions::Parse(int argc, const char* const* argv) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "-h") a = "--help";
        const Flag* flag = nullptr;
        std::string value;
        bool inline_ = false;
        for (const Flag& f : Flags()) {
            if (a == f.name) {
                flag = &f;
            } else if (!f.value.empty() && a.size() > f.name.size() && a.substr(0, f.name.size()) == f.name &&
                       a[f.name.size()] == '=') {
                // The "--frames=120" form. The size test keeps the look at the character after the
                // name in range. A switch takes no value, so "--headless=1" matches nothing and is
                // reported as unknown.
                flag = &f;
                value = std::string(a.substr(f.name.size() + 1));
                inline_ = true;
            }
            if (flag) break;
        }
        if (!flag) {
            o.error = "unknown argument '" + std::string(a) + "'";
            return o;
        }
        // An inline value counts as given even when empty: "--screenshot=" does not consume the
        // next argument, and the flag's own check refuses the empty name.
        if (!flag->value.empty() && !inline_) {
            if (i + 1 >= argc) {
                o.error = std::string(flag->name) + " needs a value (" + std::string(flag->value) + ")";
                return o;
            }
            value = argv[++i];
        }
        o.error = flag->apply(o, value);
        if (!o.error.empty()) return o;
    }
    return o;
}

std::string GameOptions::Usage() {
    std::string out = "usage: zem_game [options]\n";
    for (const Flag& f : Flags()) {
        if (f.help.empty()) continue;
        std::string left = "  " + std::string(f.name) + (f.value.empty() ? "" : " " + std::string(f.value));
        // Pads to 22 characters, so "  --headless" gets ten spaces; the test keeps resize from
        // cutting a longer entry short.
        if (left.size() < 22) left.resize(22, ' ');
        out += left + std::string(f.help) + "\n";
    }
    out += ZEM::SimulatedHostUsage();
    out += "Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the game runs headless.\n";
    return out;
}
