#pragma once
// Base of every ad-limit policy: a component on the ad manager's object that answers, per
// placement, whether an advertisement may be shown now. The answers are virtual; the gates
// they are built from are class-wide state and class operations, so other code (LimitObject)
// can test them without a policy:
//
//   limit date     blocked until a configured local date-time (a separate one for the treasure)
//   working time   blocked inside a daily hour window, Monday to Friday
//   location       blocked while an IP-location lookup says the caller is in a listed city,
//                  and while that lookup has not answered successfully
//   special dates  dates that carry a number, queried for today
//
// Everything runs on the main thread; the location lookup is a routine of the policy.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/DateTime.h"
#include "framework/adlimit/SelectedDatesScriptObject.h"
#include "framework/ads/AdParam.h"

namespace ZEM::AdFrame {

class AdLimit : public engine::Component {
public:
    // ---- the base answers; nothing changes them after construction ----
    bool canShowBanner = false;
    bool canShowOtherNative = false;
    bool canShowPauseAndResultNative = true;
    bool canShowLoopNative = false;
    bool canShowTreasure = false;

    // ---- virtual operations, in slot order ----
    virtual bool CanShowBanner() { return canShowBanner; }
    virtual bool CanShowOtherNative() { return canShowOtherNative; }
    virtual bool CanShowPauseAndResultNative() { return canShowPauseAndResultNative; }
    virtual bool CanShowLoopNative() { return canShowLoopNative; }
    virtual bool CanShowTreasure() { return canShowTreasure; }
    /// Keeps `selectedParam` and copies the set's ad-limit settings into the class state.
    /// Called once by the ad manager during its initialisation.
    virtual void OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam);

    // ---- class state (ProcessState resets it) ----
    static std::map<AdLocal, std::vector<std::string>> limitLocationDict;  ///< city lists
    static bool isAdInit;  ///< the location lookup has answered successfully
    static AdFrame::Platform platform;
    static bool BlackWhiteOpen;
    static bool HasTreasure;
    static bool LimitLocationOpen;
    static bool LimitWorkingTimeOpen;
    /// The limit dates; empty until first used, when they take that moment (so they never
    /// block before OnInit).
    static std::optional<engine::DateTime> limitTime;
    static std::optional<engine::DateTime> limitTime_treasure;
    static time_h_m limit_start;
    static time_h_m limit_end;
    static std::shared_ptr<SelectedDatesScriptObject> selectedDatesSO;
    static AdLocal limitLocaltionType;
    static bool isLimitLocation;  ///< the lookup named a listed city

    // ---- gates ----
    /// True (blocked, logged "ZEM_Ad_Frame - NormalDate") while the limit date lies ahead.
    bool IsLimitTime();
    /// The same test with the treasure date: true while the treasure chest is blocked.
    bool IsLimitOver_treasure();
    /// Starts the location lookup when location blocking is on and nothing is known yet;
    /// answers whether the caller is in a listed city (false while the lookup runs).
    bool CheckLimitLocalition();

    /// The location gate: false when location blocking is off; else the lookup's verdict
    /// once it answered, and true (logged "广告初始化失败") until then.
    static bool IsLimitLocation();
    /// Today is neither Saturday nor Sunday (device local time).
    static bool IsWorkingDay();
    /// The current hour and minute lie inside limit_start .. limit_end (see the .cpp).
    static bool IsWorkingHour();
    /// Working-time blocking is on and it is a working hour of a working day.
    static bool IsWorkingTime();
    /// The number of the first special date on today with a number other than 0, else 0.
    static int TodayEnforceAdType();

protected:
    /// The IP-location lookup: one GET of "/getIp" on the IP-location server.
    engine::Routine LocationLookup();
};

}  // namespace ZEM::AdFrame
