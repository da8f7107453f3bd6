#pragma once
// The policy for the blocking rule Normal (and any rule without a policy of its own): the
// master switch, the limit dates, working time and location of the base gates, with no
// remote service. The only policy that starts the location lookup. Pause and result natives
// are never blocked.

#include "framework/adlimit/AdLimit.h"

namespace ZEM::AdFrame {

class NormalAdLimit : public AdLimit {
public:
    /// Banner, other native and loop native: the master switch, then the limit date, working
    /// time and location, in that order (each gate logs as it is asked).
    bool CanShowBanner() override;
    bool CanShowOtherNative() override { return CanShowBanner(); }
    bool CanShowPauseAndResultNative() override { return true; }
    bool CanShowLoopNative() override { return CanShowBanner(); }
    /// HasTreasure, then the treasure date, working time and location.
    bool CanShowTreasure() override;
    /// The base copy of the settings, then the location lookup when location blocking is on.
    void OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam) override;
};

}  // namespace ZEM::AdFrame
