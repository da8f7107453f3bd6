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

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "framework/adlimit/AdGate.h"
#include "framework/adlimit/AnswerSource.h"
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

    /// The gate that decided the latest refusal of this policy; a policy notes it where it
    /// refuses, and nothing clears it (a tool that explains answers clears it before asking).
    /// Empty after a refusal by an answer the policy never gives (a base answer).
    std::optional<AdGate> lastRefusal;

    // ---- virtual operations, in slot order ----
    virtual bool CanShowBanner() { return canShowBanner; }
    virtual bool CanShowOtherNative() { return canShowOtherNative; }
    virtual bool CanShowPauseAndResultNative() { return canShowPauseAndResultNative; }
    virtual bool CanShowLoopNative() { return canShowLoopNative; }
    virtual bool CanShowTreasure() { return canShowTreasure; }
    /// Keeps `selectedParam` and copies the set's ad-limit settings into the class state; the
    /// working-hour window stays the set's own records, so later edits of the set are seen (the
    /// set outlives the policy). Called once by the ad manager during its initialisation.
    virtual void OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam);

    // ---- class state (ProcessState resets it) ----
    struct State {
        std::map<AdLocal, std::vector<std::string>> limitLocationDict = CityLists();  ///< city lists
        bool isAdInit = false;  ///< the location lookup has answered successfully
        AdFrame::Platform platform = AdFrame::Platform::VivoApk;
        bool BlackWhiteOpen = true;
        bool HasTreasure = false;
        bool LimitLocationOpen = false;
        bool LimitWorkingTimeOpen = false;
        /// The limit dates; empty until first used, when they take that moment (so they never
        /// block before OnInit).
        std::optional<engine::DateTime> limitTime;
        std::optional<engine::DateTime> limitTime_treasure;
        /// The working-hour window: the parameter set's records themselves (00:00 before OnInit).
        const time_h_m* limit_start = &kMidnight;
        const time_h_m* limit_end = &kMidnight;
        std::shared_ptr<SelectedDatesScriptObject> selectedDatesSO;
        AdLocal limitLocaltionType = AdLocal::FewRegions;
        bool isLimitLocation = false;  ///< the lookup named a listed city
        /// Where the servers' answers come from; empty means the web.
        std::shared_ptr<AnswerSource> answerSource;
        /// Whether the user came through bought traffic, installed by whoever knows (the
        /// behaviour-telemetry manager of a bought-traffic build); empty means not bought.
        std::function<bool()> buyUserFlag;
    };
    static State state;  ///< defined in AdLimit.cpp
    static inline std::map<AdLocal, std::vector<std::string>>& limitLocationDict = state.limitLocationDict;
    static inline bool& isAdInit = state.isAdInit;
    static inline AdFrame::Platform& platform = state.platform;
    static inline bool& BlackWhiteOpen = state.BlackWhiteOpen;
    static inline bool& HasTreasure = state.HasTreasure;
    static inline bool& LimitLocationOpen = state.LimitLocationOpen;
    static inline bool& LimitWorkingTimeOpen = state.LimitWorkingTimeOpen;
    static inline std::optional<engine::DateTime>& limitTime = state.limitTime;
    static inline std::optional<engine::DateTime>& limitTime_treasure = state.limitTime_treasure;
    static inline const time_h_m*& limit_start = state.limit_start;
    static inline const time_h_m*& limit_end = state.limit_end;
    static inline std::shared_ptr<SelectedDatesScriptObject>& selectedDatesSO = state.selectedDatesSO;
    static inline AdLocal& limitLocaltionType = state.limitLocaltionType;
    static inline bool& isLimitLocation = state.isLimitLocation;
    static inline std::shared_ptr<AnswerSource>& answerSource = state.answerSource;
    static inline std::function<bool()>& buyUserFlag = state.buyUserFlag;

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
    /// The user came through bought traffic (buyUserFlag says so).
    static bool IsBuyUser();

protected:
    /// Notes `gate` as the reason of a refusal and answers false: `return Refuse(gate);`.
    bool Refuse(AdGate gate) {
        lastRefusal = gate;
        return false;
    }
    /// The limit date, working time and location, in that order; notes the first that refuses.
    bool DateTimeAndPlaceAllow();
    /// The same with the treasure date in place of the limit date.
    bool TreasureDateTimeAndPlaceAllow();

    /// GETs `url` from the installed answer source (the web when none is) into `answer`.
    /// Run it inside a routine of the policy: `co_await Fetch(url, answer);`.
    static engine::Routine Fetch(std::string url, std::shared_ptr<ServerAnswer> answer);

    /// The IP-location lookup: one GET of "/getIp" on the IP-location server.
    engine::Routine LocationLookup();

private:
    static inline const time_h_m kMidnight{0, 0};
    static std::map<AdLocal, std::vector<std::string>> CityLists();
};

}  // namespace ZEM::AdFrame
