/*
 * Supplies the gates that ad policies combine into a yes or no. OnInit copies the configuration
 * into class-wide state, so all policies share one set of settings and one location verdict, and a
 * later OnInit replaces the earlier settings. The two combined checks ask the gates in a fixed
 * order and note the first refusal in the policy's own lastRefusal. The location verdict comes
 * later than the rest: CheckLimitLocalition starts the lookup routine, which fills in the flags
 * that IsLimitLocation reads.
 */
#include "framework/adlimit/AdLimit.h"

#include "engine/base/Clock.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/net/ServerAddresses.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

// The header's static names are references into this one object, so a change through either is
// seen by both.
AdLimit::State AdLimit::state;

namespace {

const engine::ClassStateReset kReset{"AdLimit", AdLimit::state};

/// The limit-date test shared by both dates: blocked while the limit lies ahead of now.
bool LimitAhead(std::optional<engine::DateTime>& limit) {
    if (!limit) limit = engine::Clock::LocalNow();  // first use: the limit is now, so not ahead
    bool ahead;
    if (!limit->IsValid()) {
        ahead = true;  // a broken configuration keeps ads back rather than guessing a date
    } else {
        engine::DateTime now = engine::Clock::LocalNow();
        now.millisecond = 0;
        // Strictly later: a limit of 12:00:00 still blocks at 11:59:59 and no longer at 12:00:00.
        ahead = engine::Clock::ToUnixSeconds(*limit) > engine::Clock::ToUnixSeconds(now);
    }
    if (ahead) AdLog::Info("ZEM_Ad_Frame - NormalDate");
    return ahead;
}

// Only reports. The blocking it announces is done by LimitAhead, which takes an invalid limit as
// lying ahead.
void CheckDate(const SerializableDateTime& d, const char* field) {
    if (!d.IsValid())
        AdLog::Error(
            engine::Format("AdLimitPara.{0} {1}-{2}-{3} {4}:{5}:{6} is not a valid date-time; "
                           "advertisements stay blocked until the configuration is fixed",
                           field, d.year, d.month, d.day, d.hour, d.minute, d.second));
}

}  // namespace

// LocationLookup searches the server's answer for these texts as they stand, so they must be
// spelled as the server writes them. A shorter entry matches more: "石家庄" is also found in "石家庄市",
// and "广东省" in any answer that names the province.
std::map<AdLocal, std::vector<std::string>> AdLimit::CityLists() {
    return {
        {AdLocal::FewRegions, {"北京市", "东莞市", "深圳市", "上海市", "厦门市", "广州市"}},
        {AdLocal::FewRegionsPlusSome,
         {"北京市", "东莞市", "深圳市", "上海市", "厦门市", "广州市", "长沙市", "武汉市", "杭州市", "南京市"}},
        {AdLocal::ManyRegions,
         {"襄阳市", "石家庄", "太原市", "沈阳市", "长春市", "哈尔滨市", "南京市", "杭州市", "合肥市", "福州市",
          "南昌市", "济南市", "郑州市", "长沙市", "武汉市", "海口市",   "成都市", "贵阳市", "昆明市", "西安市",
          "兰州市", "西宁市", "北京市", "天津市", "上海市", "重庆市",   "大连市", "厦门市", "青岛市", "广东省"}},
    };
}

void AdLimit::OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam) {
    selectedDatesSO = std::move(selectedParam);
    const AdFrame::AdLimitPara& p = param.AdLimitPara;
    platform = param.platform;
    BlackWhiteOpen = p.BlackWhiteOpen;
    HasTreasure = p.HasTreasure;
    LimitLocationOpen = p.LimitLocationOpen;
    LimitWorkingTimeOpen = p.LimitWorkingTimeOpen;
    CheckDate(p.limitTime, "limitTime");
    CheckDate(p.limitTime_treasure, "limitTime_treasure");
    limitTime = p.limitTime.ToDateTime();
    limitTime_treasure = p.limitTime_treasure.ToDateTime();
    // These point into the caller's parameter set, which p only refers to. Were p a copy, both
    // pointers would dangle as soon as OnInit returns.
    limit_start = &p.limitStrategy.start;
    limit_end = &p.limitStrategy.end;
    limitLocaltionType = p.LimitLocationType;
}

bool AdLimit::IsLimitTime() { return LimitAhead(limitTime); }

bool AdLimit::IsLimitOver_treasure() { return LimitAhead(limitTime_treasure); }

bool AdLimit::CheckLimitLocalition() {
    if (!LimitLocationOpen) return false;
    // The routine runs on this component, which is why this check needs a policy object while
    // IsLimitLocation, which only reads the verdict, is static.
    if (!isAdInit && !isLimitLocation) StartRoutine(LocationLookup());
    return isLimitLocation;
}

bool AdLimit::IsLimitLocation() {
    if (!LimitLocationOpen) return false;
    if (isLimitLocation) AdLog::Info("ZEM_Ad_Frame - Pos");
    if (isAdInit) return isLimitLocation;
    AdLog::Info("广告初始化失败");
    return true;
}

bool AdLimit::IsWorkingDay() { return !engine::Clock::LocalNow().IsWeekend(); }

// A window of 09:30 to 18:15 holds from 09:00 up to and including 18:15, and 18:16 is outside.
// Both ends belong to the same day, with the start's hour not after the end's.
bool AdLimit::IsWorkingHour() {
    const engine::DateTime now = engine::Clock::LocalNow();
    // The start's minute is not part of the test; the end's minute is (inclusive).
    if (now.hour < limit_start->hour) return false;
    if (now.hour < limit_end->hour) return true;
    if (now.hour == limit_end->hour) return now.minute <= limit_end->minute;
    return false;
}

bool AdLimit::IsWorkingTime() {
    bool working = LimitWorkingTimeOpen && IsWorkingHour() && IsWorkingDay();
    if (working) AdLog::Info("ZEM_Ad_Frame - Time");
    return working;
}

int AdLimit::TodayEnforceAdType() {
    if (!selectedDatesSO) return 0;
    const engine::DateTime today = engine::Clock::LocalNow();
    for (const DateInfo& d : selectedDatesSO->selectedDates) {
        // An entry of type 0 is passed over and does not end the search: with today listed first
        // as 0 and then as 3, the answer is 3.
        if (d.date.year == today.year && d.date.month == today.month && d.date.day == today.day && d.type != 0) {
            AdLog::Info(" AD - Special Date" + engine::ToText(d.type));
            return d.type;
        }
    }
    return 0;
}

// The first test guards the second, since calling an empty std::function throws.
bool AdLimit::IsBuyUser() { return buyUserFlag && buyUserFlag(); }

// Stops at the first refusal, so with the limit date ahead and the caller in a listed city,
// lastRefusal says LimitDate. When all gates agree, lastRefusal keeps its older value.
bool AdLimit::DateTimeAndPlaceAllow() {
    if (IsLimitTime()) return Refuse(AdGate::LimitDate);
    if (IsWorkingTime()) return Refuse(AdGate::WorkingTime);
    if (IsLimitLocation()) return Refuse(AdGate::City);
    return true;
}

bool AdLimit::TreasureDateTimeAndPlaceAllow() {
    if (IsLimitOver_treasure()) return Refuse(AdGate::TreasureDate);
    if (IsWorkingTime()) return Refuse(AdGate::WorkingTime);
    if (IsLimitLocation()) return Refuse(AdGate::City);
    return true;
}

// The arguments are taken by value so that the routine owns them while it is suspended; references
// could outlive what they refer to. The web source is made on the first call and shared from then
// on.
engine::Routine AdLimit::Fetch(std::string url, std::shared_ptr<ServerAnswer> answer) {
    static const auto web = std::make_shared<WebAnswerSource>();
    // Held here, so a source replaced while a request runs lives until the request ends.
    const std::shared_ptr<AnswerSource> source = answerSource ? answerSource : web;
    co_await source->Get(std::move(url), std::move(answer));
}

engine::Routine AdLimit::LocationLookup() {
    using engine::net::ServerAddresses;
    auto answer = std::make_shared<ServerAnswer>();
    co_await Fetch(ServerAddresses::Join(ServerAddresses::Current().ipLocation, "/getIp"), answer);
    if (!answer->ok) {
        // No retry: the gate keeps counting the caller as blocked for the rest of the process.
        AdLog::Error(answer->error);
        co_return;
    }
    // Set before the list is searched, so an answer that names no listed city still counts as an
    // answer and opens the gate. Nothing is awaited from here on, so other main-thread code never
    // sees this flag without the final verdict.
    isAdInit = true;
    auto list = limitLocationDict.find(limitLocaltionType);
    if (list == limitLocationDict.end()) co_return;
    for (const std::string& city : list->second) {
        if (answer->text.find(city) != std::string::npos) {
            isLimitLocation = true;
            break;
        }
    }
}

}  // namespace ZEM::AdFrame
