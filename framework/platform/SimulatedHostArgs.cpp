/*
 * Turns two command-line switches into a changed platform in the active ad parameter set and an
 * installed in-process Android host. ReadSwitches only collects the texts; ApplySimulatedHostArgs
 * then parses them and checks the ad manager's state, and writes nothing until the last check has
 * passed. With neither switch given it succeeds without looking at the ad manager at all.
 */
#include "framework/platform/SimulatedHostArgs.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/android/AndroidHost.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/platform/BridgeAnswerRule.h"

namespace ZEM {

using AdFrame::Platform;

namespace {

// The candidates ParsePlatform searches, by name and by number alike. A platform left out here is
// reported as unknown even though the enum has it.
constexpr Platform kPlatforms[] = {
    Platform::VivoRpk,        Platform::VivoApk,
    Platform::OppoRpk,        Platform::OppoApk,
    Platform::HuaweiRpk,      Platform::HuaweiRpkTest,
    Platform::HuaweiApk,      Platform::HuaweiApkTest,
    Platform::XiaomiRpk,      Platform::XiaomiApk,
    Platform::Kuaishou,       Platform::HonorRpk,
    Platform::HonorApk,       Platform::TT,
    Platform::LiveStreamLink, Platform::Ohos,
    Platform::OhosTestId,     Platform::Wx,
    Platform::Blibli,         Platform::Editor,
};

/// A platform by its configuration name ("HuaweiApk", "直播链接") or its number ("6").
std::optional<Platform> ParsePlatform(std::string_view text) {
    // Text that parses as a number is compared by number only: "6" picks the entry whose value is
    // 6, and a number without an entry gives nullopt. Names must match exactly.
    auto number = engine::text::TryParseInt(text);
    for (Platform p : kPlatforms) {
        if (number ? static_cast<int>(p) == *number : AdFrame::EnumName(p) == text) return p;
    }
    return std::nullopt;
}

struct Switches {
    // An empty optional means the switch was not given, which differs from an empty value:
    // "--android-sim=" still installs a host, with the default configuration.
    std::optional<std::string> sim;
    std::optional<std::string> platform;
};

/// Picks the two switches out of the command line; a switch without its value is an error.
bool ReadSwitches(int argc, const char* const* argv, Switches& out, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. A null argument reads as empty text and
    // matches neither switch.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        // Each slot points into out, so a repeated switch overwrites the earlier value and the
        // last one wins.
        for (auto [name, slot] : {std::pair{std::string_view("--android-sim"), &out.sim},
                                  std::pair{std::string_view("--platform"), &out.platform}}) {
            // "--platform 6" takes two arguments and "--platform=6" one. The spaced form consumes
            // the next argument whatever it looks like, even another switch; "--platformX=6"
            // matches neither form and is ignored.
            if (a == name) {
                if (i + 1 >= argc || !argv[i + 1]) {
                    error = std::string(name) + " needs a value";
                    return false;
                }
                *slot = argv[++i];
            } else if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
                *slot = std::string(a.substr(name.size() + 1));
            }
        }
    }
    return true;
}

}  // namespace

bool ApplySimulatedHostArgs(int argc, const char* const* argv, std::string* error) {
    std::string why;
    // The caller may pass a null error; the failure then shows only in the return value.
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    Switches switches;
    if (!ReadSwitches(argc, argv, switches, why)) return fail(why);
    if (!switches.sim && !switches.platform) return true;

    // Everything is checked before anything changes.
    SimulatedHostConfig config;
    // Parse can leave config half filled when it fails, which is harmless because it is a local
    // that is then dropped.
    if (switches.sim && !SimulatedHostConfig::Parse(*switches.sim, config, &why)) return fail("--android-sim: " + why);
    std::optional<Platform> platform;
    if (switches.platform) {
        platform = ParsePlatform(*switches.platform);
        if (!platform) return fail("--platform: unknown platform '" + *switches.platform + "'");
    }
    if (AdFrame::AdMgr::hasInit)
        return fail("the ad manager has started already; apply the switches before the first scene");
    // May be null when only --android-sim was given; that is accepted. Past the next check, a set
    // platform implies a non-null param.
    AdFrame::AdParam* param = AdFrame::AdMgr::GetStaticAdParam();
    if (platform && !param) return fail("--platform: there is no active ad parameter set to change");

    if (platform) {
        param->platform = *platform;
        engine::Log::Info("Command line: platform " + engine::ToText(*platform));
    }
    // Comes after the platform was written, so the warning judges the new value: with --platform
    // HuaweiApk it looks at HuaweiApk, not at the configured platform. A mismatch only warns, and
    // the host stays installed.
    if (switches.sim) {
        engine::android::AndroidHost::Install(std::make_shared<SimulatedBridgeHost>(config));
        engine::Log::Info("Command line: simulated Android host on channel " + engine::ToText(config.channel));
        if (param && !AdFrame::AdSdkTable::IsAndroidHostPlatform(param->platform))
            engine::Log::Warning("The build's platform " + engine::ToText(param->platform) +
                                 " does not talk to an Android host; pass --platform (e.g. HuaweiApk) to use it");
    }
    return true;
}

// Written by hand rather than built from the parser's tables, so a new key or event name has to be
// added here too.
const char* SimulatedHostUsage() {
    return "  --platform P        run as platform P of the ad parameters (a name such as HuaweiApk, or its number)\n"
           "  --android-sim CFG   simulated Android host (use with --platform of an Android build), CFG is\n"
           "                      comma-separated key=value: channel=N (3 Huawei, 5 Xiaomi), server=S,\n"
           "                      company=S, qq=S, result=C (every answer's code, 1 success), delay=F (frames),\n"
           "                      E=C, E.failfirst=N, E.times=N (0 never, 2 twice), E.delay=F for the events\n"
           "                      E = adinit, gamecenter, video, login; send=E:C@F (unasked answer after\n"
           "                      frame F); scenario=FILE (a JSON scenario). Example that logs in:\n"
           "                      --platform HuaweiApk --android-sim channel=3\n";
}

}  // namespace ZEM
