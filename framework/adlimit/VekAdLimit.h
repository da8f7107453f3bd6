#pragma once
// The policy of the blocking rule VekSwitch: banners and other and loop natives while the
// first package's switch is above 1, the treasure chest above 2. Pause and result natives are
// always shown. Until the server answers every switch is 0.

#include "framework/adlimit/RemoteSwitchAdLimit.h"

class VekAdLimit : public ZEM::AdFrame::RemoteSwitchAdLimit<VekAdLimit> {
public:
    static constexpr ZEM::AdFrame::SwitchListWording kWording{};

    bool CanShowBanner() override;
    bool CanShowOtherNative() override;
    bool CanShowLoopNative() override;
    bool CanShowTreasure() override;
};
