/*
 * Turns enumeration values into the names that logs and text forms print. The argument's type
 * picks the overload, and a switch picks the name. Each name is a view of a string literal, so it
 * stays valid for the whole run and the caller owns nothing. A number without a member falls past
 * the switch to an empty view.
 */
#include "framework/ads/AdTypes.h"

namespace ZEM::AdFrame {

std::string_view EnumName(Platform v) {
    // There is no default case, so compilers that check switches over enumerations can warn when a
    // new member lacks its name here. Without its case, such a member would print as empty text.
    switch (v) {
        case Platform::VivoRpk:
            return "VivoRpk";
        case Platform::VivoApk:
            return "VivoApk";
        case Platform::OppoRpk:
            return "OppoRpk";
        case Platform::OppoApk:
            return "OppoApk";
        case Platform::HuaweiRpk:
            return "HuaweiRpk";
        case Platform::HuaweiRpkTest:
            return "HuaweiRpkTest";
        case Platform::HuaweiApk:
            return "HuaweiApk";
        case Platform::HuaweiApkTest:
            return "HuaweiApkTest";
        case Platform::XiaomiRpk:
            return "XiaomiRpk";
        case Platform::XiaomiApk:
            return "XiaomiApk";
        case Platform::Kuaishou:
            return "Kuaishou";
        case Platform::HonorRpk:
            return "HonorRpk";
        case Platform::HonorApk:
            return "HonorApk";
        case Platform::TT:
            return "TT";
        case Platform::LiveStreamLink:
            return "直播链接";
        case Platform::Ohos:
            return "Ohos";
        case Platform::OhosTestId:
            return "OhosTestId";
        case Platform::Wx:
            return "Wx";
        case Platform::Blibli:
            return "Blibli";
        case Platform::Editor:
            return "Editor";
    }
    return {};
}

std::string_view EnumName(AdLimitType v) {
    switch (v) {
        case AdLimitType::Normal:
            return "Normal";
        case AdLimitType::VekSwitch:
            return "VekSwitch";
        case AdLimitType::TavSwitch:
            return "TavSwitch";
        case AdLimitType::SolSwitch:
            return "SolSwitch";
        case AdLimitType::SolSwitchSpecial1:
            return "SolSwitchSpecial1";
        case AdLimitType::VekSwitchSpecial1:
            return "VekSwitchSpecial1";
    }
    return {};
}

std::string_view EnumName(PackType v) {
    switch (v) {
        case PackType::Normal:
            return "正常包";
        // The size of the view counts bytes, not characters: in UTF-8 these three characters take
        // nine bytes.
        case PackType::BoughtTraffic:
            return "买量包";
    }
    return {};
}

std::string_view EnumName(AdType v) {
    switch (v) {
        case AdType::Splash:
            return "Splash";
        case AdType::Native:
            return "Native";
        case AdType::Reward:
            return "Reward";
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::cinema:
            return "cinema";
    }
    // Reached for the gaps in the numbering: 2, for example, lies between Splash (1) and Native
    // (3) and gives an empty name.
    return {};
}

std::string_view EnumName(NativeType v) {
    switch (v) {
        case NativeType::Other:
            return "Other";
        case NativeType::Pause:
            return "Pause";
        case NativeType::Result:
            return "Result";
        case NativeType::Loop:
            return "Loop";
    }
    return {};
}

std::string_view EnumName(Age v) {
    switch (v) {
        case Age::Age_8:
            return "Age_8";
        case Age::Age_12:
            return "Age_12";
        case Age::Age_16:
            return "Age_16";
    }
    return {};
}

std::string_view EnumName(AdLocal v) {
    switch (v) {
        case AdLocal::FewRegions:
            return "少量地区屏蔽";
        case AdLocal::FewRegionsPlusSome:
            return "少量地区屏蔽加部分屏蔽";
        case AdLocal::ManyRegions:
            return "大量地区屏蔽";
    }
    // The unused number 2 ends here, as does anything above 3.
    return {};
}

}  // namespace ZEM::AdFrame
