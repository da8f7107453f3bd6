#pragma once
// The enumerations the advertisement framework shares with the ad-limit policies, the
// platform bridge and the game. Their numbers are stored in configuration assets and sent
// to the host application, so they are fixed, gaps included.
//
// Member names the configuration writes in Chinese cannot be C++ identifiers here; those
// members get a readable English identifier, and EnumName gives back the Chinese name, which
// is what logs and text forms print (PackType::Normal prints "正常包").

#include <string_view>

namespace ZEM::AdFrame {

/// The target store or platform of the build.
enum class Platform : int {
    VivoRpk = 0,
    VivoApk = 1,
    OppoRpk = 2,
    OppoApk = 3,
    HuaweiRpk = 4,
    HuaweiRpkTest = 5,
    HuaweiApk = 6,
    HuaweiApkTest = 7,
    XiaomiRpk = 8,
    XiaomiApk = 9,
    Kuaishou = 10,
    HonorRpk = 11,
    HonorApk = 12,
    TT = 13,
    LiveStreamLink = 14,  ///< printed "直播链接"
    Ohos = 15,
    OhosTestId = 16,
    Wx = 17,
    Blibli = 18,
    Editor = 100,
};

/// The blocking rule; selects the ad-limit policy.
enum class AdLimitType : int {
    Normal = 0,
    VekSwitch = 1,
    TavSwitch = 2,
    SolSwitch = 3,
    SolSwitchSpecial1 = 4,
    VekSwitchSpecial1 = 5,
};

/// The kind of package.
enum class PackType : int {
    Normal = 0,         ///< printed "正常包" (normal package)
    BoughtTraffic = 1,  ///< printed "买量包" (bought traffic; enables behaviour telemetry)
};

enum class AdType : int { Splash = 1, Native = 3, Reward = 7, Banner = 8, Interstitial = 12, cinema = 60 };

/// Where a native advertisement is placed.
enum class NativeType : int { Other = 0, Pause = 1, Result = 2, Loop = 3 };

/// Age rating shown on the launch page.
enum class Age : int { Age_8 = 0, Age_12 = 1, Age_16 = 2 };

/// Which city list the location gate uses. There is no value 2.
enum class AdLocal : int {
    FewRegions = 0,          ///< printed "少量地区屏蔽"
    FewRegionsPlusSome = 1,  ///< printed "少量地区屏蔽加部分屏蔽"
    ManyRegions = 3,         ///< printed "大量地区屏蔽"
};

/// Member names as the configuration writes them; empty for a number without a member.
std::string_view EnumName(Platform v);
std::string_view EnumName(AdLimitType v);
std::string_view EnumName(PackType v);
std::string_view EnumName(AdType v);
std::string_view EnumName(NativeType v);
std::string_view EnumName(Age v);
std::string_view EnumName(AdLocal v);

}  // namespace ZEM::AdFrame
