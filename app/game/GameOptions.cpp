#include "app/game/GameOptions.h"

#include <cstdlib>
#include <string_view>

#include "engine/base/Strings.h"

GameOptions GameOptions::Parse(int argc, const char* const* argv) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (a == name && i + 1 < argc) return std::string(argv[++i]);
            if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=')
                return std::string(a.substr(name.size() + 1));
            return std::nullopt;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (auto s = value("--seconds")) {
            char* end = nullptr;
            double v = std::strtod(s->c_str(), &end);
            if (!end || *end || !(v > 0)) {
                o.error = "--seconds needs a positive number, got '" + *s + "'";
                return o;
            }
            o.seconds = v;
        } else if (auto s = value("--scene")) {
            auto v = engine::text::TryParseInt(*s);
            if (!v || *v < 0) {
                o.error = "--scene needs a build index, got '" + *s + "'";
                return o;
            }
            o.startScene = *v;
        } else if (value("--settings-db") || value("--android-sim") || value("--platform")) {
            // read by the settings store and by the simulated Android host
        } else {
            o.error = "unknown argument '" + std::string(a) + "'";
            return o;
        }
    }
    return o;
}

const char* GameOptions::Usage() {
    return "usage: zem_game [--headless] [--seconds S] [--scene N] [--settings-db PATH]\n"
           "  --headless          no window; frames run paced at the target frame rate\n"
           "  --seconds S         quit after S seconds of real time\n"
           "  --scene N           start at build index N instead of 0\n"
           "  --settings-db PATH  settings database (default: $ZEM_SETTINGS_DB, then the XDG data folder)\n";
}
