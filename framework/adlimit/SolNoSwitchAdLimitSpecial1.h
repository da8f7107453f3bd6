#pragma once
// The policy of the blocking rule SolSwitchSpecial1, with no server: a bought user sees
// everything, and outside working time everybody; during working time banners and the
// treasure chest are refused and other natives are rationed to one per 30 s of game time.
// Refusals write no log line of their own. Loop natives never; pause and result natives always.

#include "framework/adlimit/AdLimit.h"

class SolNoSwitchAdLimitSpecial1 : public ZEM::AdFrame::AdLimit {
public:
    // ---- class state (ProcessState resets it) ----
    struct State {
        float lastNativeTime = 0.0f;   ///< game time of the last other native shown in working time (s)
        float nativeInterval = 30.0f;  ///< seconds of game time between two of them
    };
    static State state;  ///< defined in SolNoSwitchAdLimitSpecial1.cpp
    static inline float& lastNativeTime = state.lastNativeTime;
    static inline float& nativeInterval = state.nativeInterval;

    bool CanShowBanner() override;
    bool CanShowOtherNative() override;
    bool CanShowTreasure() override;
};
