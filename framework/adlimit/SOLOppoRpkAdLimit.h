#pragma once
// A store policy (no blocking rule maps to it; a build sets AdMgr::CurLimit to it before the
// manager initialises): the remote switch decides other natives (above 1); banners and the
// treasure chest follow the limit date, working time and location, the chest also HasTreasure.
// The chest follows the general limit date here, not the treasure date. The master switch is
// not consulted. Loop natives never; pause and result natives always.

#include "framework/adlimit/StoreSwitchAdLimit.h"

class SOLOppoRpkAdLimit : public ZEM::AdFrame::StoreSwitchAdLimit<SOLOppoRpkAdLimit> {
public:
    bool CanShowOtherNative() override;
    bool CanShowBanner() override;
    bool CanShowTreasure() override;
};
