// The base gates and the normal policy at fixed local date-times: the limit dates second by
// second, the working-hour window, special dates, the location gate's states, LimitObject.
// 2026-01-01 is a Thursday; 2026-01-06 a Tuesday, 01-07 a Wednesday, 01-10 a Saturday.

#include <gtest/gtest.h>

#include "engine/base/ProcessState.h"
#include "engine/core/Objects.h"
#include "framework/adlimit/LimitObject.h"
#include "tests/framework/adlimit/AdLimitTestSupport.h"

namespace {

using adlimit_test::At;
using ZEM::AdFrame::AdLimit;
using ZEM::AdFrame::AdParam;
using ZEM::AdFrame::SelectedDatesScriptObject;
using ZEM::AdFrame::SerializableDateTime;
using ZEM::AdFrame::time_h_m;

// The tests pin the clock, initialise a policy from an edited parameter set where one is needed,
// and compare the gates' answers with the lines they log. A policy's initialisation also feeds the
// static members of AdLimit, so static queries such as IsWorkingTime() answer from the latest
// set-up and have to come after it. The log accumulates, so loops clear it before the calls whose
// lines they check. LimitObject is driven differently: it acts on its scene object while frames
// are stepped, and its result is read from that object's active state.
class AdLimitGateTest : public adlimit_test::ClockedFixture {};

TEST_F(AdLimitGateTest, LimitDatesBlockUpToTheSecondBefore) {
    // This component never gets OnInit. The clock stands still, so a limit equal to the first
    // moment of use equals the current time, and equality already counts as passed, just like
    // 19:00:00 in the table below.
    AdLimit& before = engine::SceneObject::Create("raw").AddComponent<AdLimit>();
    EXPECT_FALSE(before.IsLimitTime()) << "before OnInit the limit is the moment of first use";
    EXPECT_FALSE(before.CanShowBanner()) << "the base answers stay as constructed";
    EXPECT_TRUE(before.CanShowPauseAndResultNative());

    auto& policy = Policy(AdParam{});  // both dates at the default 2026-01-01 19:00:00
    struct Case {
        int h, m, s;
        bool blocked;
    } cases[] = {{18, 59, 58, true}, {18, 59, 59, true}, {19, 0, 0, false}, {19, 0, 1, false}};
    for (const auto& c : cases) {
        clock->Set(At(2026, 1, 1, c.h, c.m, c.s));
        log.Clear();
        EXPECT_EQ(policy.IsLimitTime(), c.blocked) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(policy.IsLimitOver_treasure(), c.blocked) << c.h << ":" << c.m << ":" << c.s;
        // Each of the two date queries above logs one line when it blocks, hence 2. The count has
        // to be taken before the CanShow calls, because CanShowTreasure asks its date again and
        // would add lines.
        EXPECT_EQ(log.Count("ZEM_Ad_Frame - NormalDate"), c.blocked ? 2 : 0) << log.Dump();
        EXPECT_EQ(policy.CanShowBanner(), !c.blocked);
        EXPECT_EQ(policy.CanShowTreasure(), !c.blocked);
        EXPECT_TRUE(policy.CanShowPauseAndResultNative());
    }
    // Fractions of the current second are dropped: 18:59:59.999 is still before 19:00:00.
    engine::DateTime almost = At(2026, 1, 1, 18, 59, 59);
    almost.millisecond = 999;
    clock->Set(almost);
    EXPECT_TRUE(policy.IsLimitTime());
}

TEST_F(AdLimitGateTest, InvalidLimitDateIsAConfigurationErrorThatKeepsAdsBack) {
    AdParam param;
    // 30 February does not exist. The error is logged while the policy is initialised, not when
    // the gate is asked. The treasure date keeps its valid default, which shows that the two dates
    // are judged separately.
    param.AdLimitPara.limitTime = SerializableDateTime(2025, 2, 30);
    auto& policy = Policy(param);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdLimitPara.limitTime"));
    // The clock is far beyond the configured year, so a block here can only come from the date
    // being invalid, not from it lying ahead.
    clock->Set(At(2030, 1, 1, 12, 0));
    EXPECT_TRUE(policy.IsLimitTime());
    EXPECT_FALSE(policy.IsLimitOver_treasure()) << "the treasure date is valid and long past";
}

TEST_F(AdLimitGateTest, WorkingTimeFollowsTheHourWindowOnWorkingDays) {
    AdParam param;
    param.AdLimitPara.LimitWorkingTimeOpen = true;  // window 07:00 to 19:00
    auto& policy = Policy(param);
    // The end minute belongs to the window as a whole, since seconds are not compared: 19:00:59
    // still counts as working and 19:01 does not. 10 and 11 January are a Saturday and a Sunday,
    // so 10:00 is refused there although the hour fits.
    struct Case {
        engine::DateTime at;
        bool working;
    } cases[] = {
        {At(2026, 1, 7, 6, 59), false},    {At(2026, 1, 7, 7, 0), true},   {At(2026, 1, 7, 19, 0, 30), true},
        {At(2026, 1, 7, 19, 0, 59), true}, {At(2026, 1, 7, 19, 1), false}, {At(2026, 1, 10, 10, 0), false},
        {At(2026, 1, 11, 10, 0), false},   {At(2026, 1, 6, 10, 0), true},
    };
    for (const auto& c : cases) {
        clock->Set(c.at);
        log.Clear();
        EXPECT_EQ(AdLimit::IsWorkingTime(), c.working) << c.at.ToString();
        EXPECT_EQ(log.Contains("ZEM_Ad_Frame - Time"), c.working) << c.at.ToString();
        // Dates long past: banners follow working time alone.
        EXPECT_EQ(policy.CanShowBanner(), !c.working) << c.at.ToString();
    }

    // The switch is a static that can be changed after initialisation. IsWorkingHour() ignores it
    // and tests only the window, while IsWorkingTime() also needs the switch on and a working day.
    AdLimit::LimitWorkingTimeOpen = false;
    clock->Set(At(2026, 1, 7, 10, 0));
    EXPECT_TRUE(AdLimit::IsWorkingHour());
    EXPECT_FALSE(AdLimit::IsWorkingTime()) << "the switch is off";

    // A window that ends before it starts contains no hour at all. The policy reads the
    // window from its parameter set, so editing the set after OnInit changes it.
    LatestParams().AdLimitPara.limitStrategy.start = time_h_m(22, 0);
    LatestParams().AdLimitPara.limitStrategy.end = time_h_m(6, 0);
    // The window does not wrap past midnight. With 22:00 to 06:00, 23:30 passes the start but
    // fails the end, and 3:00 passes the end but fails the start.
    for (int h = 0; h < 24; ++h)
        for (int m : {0, 30, 59}) {
            clock->Set(At(2026, 1, 7, h, m));
            EXPECT_FALSE(AdLimit::IsWorkingHour()) << h << ":" << m;
        }
}

TEST_F(AdLimitGateTest, SpecialDatesGiveTheFirstNumberOfToday) {
    clock->Set(At(2026, 5, 1, 9, 30));
    EXPECT_EQ(AdLimit::TodayEnforceAdType(), 0) << "no special-date asset";

    // On 1 May the 30 April entry does not match and the entry with number 0 is passed over, so
    // the search goes on to 3 and never reaches 4. The 23:00 on the entry with 3 plays no part: it
    // matches although the clock says 09:30.
    auto dates = std::make_shared<SelectedDatesScriptObject>();
    dates->AddDate(SerializableDateTime(2026, 4, 30), 5);
    dates->AddDate(SerializableDateTime(2026, 5, 1), 0);
    dates->AddDate(SerializableDateTime(2026, 5, 1, 23, 0, 0), 3);
    dates->AddDate(SerializableDateTime(2026, 5, 1), 4);
    Policy(AdParam{}, dates);
    EXPECT_EQ(AdLimit::TodayEnforceAdType(), 3);
    EXPECT_TRUE(log.Contains(" AD - Special Date3"));
    clock->Set(At(2026, 5, 2, 0, 0));
    EXPECT_EQ(AdLimit::TodayEnforceAdType(), 0);

    // Entries sharing a day are all kept, not merged or replaced, which is why their order decides
    // the answer.
    ASSERT_EQ(dates->GetSelectedDates().size(), 4u);
    EXPECT_EQ(dates->GetSelectedDates()[0].GetDateString(), "2026-04-30");
    ZEM::AdFrame::DateInfo early;
    // Years below 1000 are padded to four digits, so 987 becomes 0987.
    early.SetDateFromString(SerializableDateTime(987, 3, 9));
    EXPECT_EQ(early.GetDateString(), "0987-03-09");
}

TEST_F(AdLimitGateTest, LocationGateCountsAPendingLookupAsBlocked) {
    EXPECT_FALSE(AdLimit::IsLimitLocation());
    EXPECT_TRUE(log.Entries().empty()) << "location blocking off: no log";

    // The statics are set by hand and no policy is created, so no lookup runs that could change
    // the flags between cases.
    AdLimit::LimitLocationOpen = true;
    // While adInit is false the gate answers blocked, even though the limited flag is false. Once
    // it is true, the limited flag alone decides. A null `logged` means the gate must stay silent.
    struct Case {
        bool adInit, limited, answer;
        const char* logged;
    } cases[] = {
        {false, false, true, "广告初始化失败"},
        {true, false, false, nullptr},
        {true, true, true, "ZEM_Ad_Frame - Pos"},
    };
    for (const auto& c : cases) {
        AdLimit::isAdInit = c.adInit;
        AdLimit::isLimitLocation = c.limited;
        log.Clear();
        EXPECT_EQ(AdLimit::IsLimitLocation(), c.answer);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << log.Dump();
        else
            EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    }
}

TEST_F(AdLimitGateTest, NormalPolicyAnswersInItsOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(AdParam&);
        engine::DateTime at;
        // `banner` is also the expected answer for the other native and loop native queries; the
        // treasure chest needs its own column because its conditions differ.
        bool banner, treasure;
        const char* logged;
        int dateLines = -1;  ///< "ZEM_Ad_Frame - NormalDate" lines expected; -1: not counted
    } cases[] = {
        // Both limit dates lie ahead, yet only the treasure query logs a date line: the switch
        // refuses banners and natives before any date is looked at, and the treasure chest
        // keeps its own conditions.
        {"master switch off",
         [](AdParam& p) {
             p.AdLimitPara.BlackWhiteOpen = false;
             // With both dates ahead of February 2026, a banner or native query that reached the
             // date check would log a line and push the count above the single one from the
             // treasure query.
             p.AdLimitPara.limitTime = SerializableDateTime(2027, 6, 1);
             p.AdLimitPara.limitTime_treasure = SerializableDateTime(2027, 6, 1);
         },
         At(2026, 2, 3, 20, 0), false, false, nullptr, 1},
        {"master switch off, treasure date passed", [](AdParam& p) { p.AdLimitPara.BlackWhiteOpen = false; },
         At(2026, 2, 3, 20, 0), false, true, nullptr, 0},
        {"location pending", [](AdParam& p) { p.AdLimitPara.LimitLocationOpen = true; }, At(2026, 2, 3, 20, 0), false,
         false, "广告初始化失败"},
        {"working time", [](AdParam& p) { p.AdLimitPara.LimitWorkingTimeOpen = true; }, At(2026, 1, 6, 10, 0), false,
         false, "ZEM_Ad_Frame - Time"},
        {"no treasure", [](AdParam& p) { p.AdLimitPara.HasTreasure = false; }, At(2026, 2, 3, 20, 0), true, false,
         nullptr},
        {"treasure date ahead", [](AdParam& p) { p.AdLimitPara.limitTime_treasure = SerializableDateTime(2027, 1, 1); },
         At(2026, 2, 3, 20, 0), true, false, "ZEM_Ad_Frame - NormalDate"},
    };
    for (const auto& c : cases) {
        // Settings of the previous case live in statics, for example LimitLocationOpen, and would
        // leak into the next one without a reset. The clock source is installed again right after
        // it, so that the gates read this case's time.
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        clock->Set(c.at);
        AdParam param;
        c.edit(param);
        // No net module here: a location lookup fails at once and stays pending.
        auto& policy = Policy(param);
        // Clearing after Policy() leaves out what initialisation logged, so the checks below see
        // only lines from the queries.
        log.Clear();
        EXPECT_EQ(policy.CanShowBanner(), c.banner) << c.name;
        EXPECT_EQ(policy.CanShowOtherNative(), c.banner) << c.name;
        EXPECT_EQ(policy.CanShowLoopNative(), c.banner) << c.name;
        EXPECT_TRUE(policy.CanShowPauseAndResultNative()) << c.name;
        EXPECT_EQ(policy.CanShowTreasure(), c.treasure) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Dump();
        }
        if (c.dateLines >= 0) {
            EXPECT_EQ(log.Count("ZEM_Ad_Frame - NormalDate"), c.dateLines) << c.name << "\n" << log.Dump();
        }
    }
    // The log was last cleared inside the final round, so this looks at that case alone and shows
    // that the pending location of an earlier case did not carry over.
    EXPECT_EQ(log.Count("广告初始化失败"), 0) << "the last case has location blocking off";
}

TEST_F(AdLimitGateTest, LimitObjectHidesForGoodAtTheFirstLimit) {
    AdParam param;
    param.AdLimitPara.LimitWorkingTimeOpen = true;
    // At the clock time below, working time applies and this date is still ahead, so both gates
    // would hide an object. The treasure date stays at its default of 1 January and has already
    // passed, so that gate hides nothing.
    param.AdLimitPara.limitTime = SerializableDateTime(2026, 6, 1);
    clock->Set(At(2026, 1, 7, 10, 0));  // Wednesday, inside the window

    // Without a policy the date gates cannot be asked.
    auto& early = engine::SceneObject::Create("early");
    // The gate is asked when the frame is stepped. Lacking a policy, the object stays visible and
    // an error is logged, so the policy must exist before the objects below are stepped.
    early.AddComponent<ZEM::AdFrame::LimitObject>().useTimeLimit = true;
    Step();
    EXPECT_TRUE(early.ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ad-limit policy"));

    Policy(param);
    struct Case {
        const char* name;
        bool location, working, date, treasure;
        bool hidden;
    } cases[] = {
        {"no gate", false, false, false, false, false},
        {"working time", false, true, false, false, true},
        {"limit date", false, false, true, false, true},
        {"treasure date passed", false, false, false, true, false},
    };
    // Kept in the order of `cases`, so that an index means the same row in both; objects[1]
    // further down is the working-time row.
    std::vector<engine::SceneObject*> objects;
    for (const auto& c : cases) {
        auto& o = engine::SceneObject::Create(c.name);
        auto& l = o.AddComponent<ZEM::AdFrame::LimitObject>();
        // The flags are set before the first Step(), because hiding is final and a gate switched
        // on later would be judged at a later time.
        l.useLocationLimit = c.location;
        l.useWorkingTimeLimit = c.working;
        l.useTimeLimit = c.date;
        l.useTreasureLimit = c.treasure;
        objects.push_back(&o);
    }
    Step();
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(!objects[i]->ActiveSelf(), cases[i].hidden) << cases[i].name;

    // Both hiding conditions are lifted at once: Saturday is no working day and 1 June is over. An
    // object that checked its gates afresh would have to reappear within these frames.
    clock->Set(At(2026, 7, 4, 10, 0));  // Saturday, limit date passed: no gate applies any more
    Step(5);
    EXPECT_FALSE(objects[1]->ActiveSelf()) << "a hidden object is not shown again";
}

}  // namespace
