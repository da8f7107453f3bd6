#pragma once
// The policy of the blocking rule SolSwitch: banners and other and loop natives while the
// first package's switch is above 1; never the treasure chest. Pause and result natives are
// always shown. Its refusals name only the first switch.

#include "framework/adlimit/RemoteSwitchAdLimit.h"

class SolAdLimit : public ZEM::AdFrame::RemoteSwitchAdLimit<SolAdLimit> {
public:
    static constexpr ZEM::AdFrame::SwitchListWording kWording{.logsFirstSwitchOnly = true};

    bool CanShowBanner() override;
    bool CanShowOtherNative() override;
    bool CanShowLoopNative() override;
    /// Never, without a log line.
    bool CanShowTreasure() override { return false; }
};
