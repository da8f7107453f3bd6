#pragma once
// The policy of the blocking rule VekSwitchSpecial1: banners while the first switch is above
// 1, loop natives only at exactly 2, the treasure chest above 2, never other natives. Pause
// and result natives at most once per 90 s of game time and only while the switch is not 2;
// the interval is counted from the last query that got past it, whatever the switch said.

#include "framework/adlimit/RemoteSwitchAdLimit.h"

class VekAdLimitSpecial1 : public ZEM::AdFrame::RemoteSwitchAdLimit<VekAdLimitSpecial1> {
public:
    static constexpr ZEM::AdFrame::SwitchListWording kWording{};
    static constexpr float kPauseAndResultInterval = 90.0f;  ///< seconds of game time

    /// Game time of the last pause or result query that passed the interval (s).
    float lastShowPauseAndResultNativeTime = -9999.0f;

    bool CanShowBanner() override { return FirstSwitchAbove(1, ZEM::AdFrame::kBannerWord); }
    /// Never, without a log line.
    bool CanShowOtherNative() override { return false; }
    bool CanShowPauseAndResultNative() override;
    /// Only at exactly 2.
    bool CanShowLoopNative() override;
    bool CanShowTreasure() override { return FirstSwitchAbove(2, ZEM::AdFrame::kTreasureWord); }
};
