#pragma once
// The policy of the blocking rule TavSwitch: the first package's switch (above 0) allows
// banners and other natives, the second package's switch (above 0) the treasure chest, so a
// build with one package never offers the chest. Loop natives never; pause and result natives
// always.

#include "framework/adlimit/RemoteSwitchAdLimit.h"

class TavAdLimit : public ZEM::AdFrame::RemoteSwitchAdLimit<TavAdLimit> {
public:
    static constexpr ZEM::AdFrame::SwitchListWording kWording{.answerJoint = " ===="};

    bool CanShowBanner() override;
    bool CanShowOtherNative() override;
    bool CanShowTreasure() override;
};
