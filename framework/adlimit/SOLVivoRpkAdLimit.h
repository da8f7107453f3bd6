#pragma once
// A store policy (no blocking rule maps to it; a build sets AdMgr::CurLimit to it before the
// manager initialises): banners and other natives follow the limit date, working time and
// location; the remote switch decides the treasure chest (above 1). The master switch is not
// consulted. Loop natives never; pause and result natives always.

#include "framework/adlimit/StoreSwitchAdLimit.h"

class SOLVivoRpkAdLimit : public ZEM::AdFrame::StoreSwitchAdLimit<SOLVivoRpkAdLimit> {
public:
    bool CanShowOtherNative() override;
    bool CanShowBanner() override;
    bool CanShowTreasure() override;
};
