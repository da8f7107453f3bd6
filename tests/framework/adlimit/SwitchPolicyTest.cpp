// The answers of the remote-switch, store and interval policies with their switches set: the
// threshold of every placement, one log line per refusal, the interval clocks on game time
// (frozen at time scale 0), the bought user, and the store policies' mix of switch and gates.
// 2026-01-06 is a Tuesday.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"
#include "framework/adlimit/SOLOppoRpkAdLimit.h"
#include "framework/adlimit/SOLVivoRpkAdLimit.h"
#include "framework/adlimit/SolAdLimit.h"
#include "framework/adlimit/SolNoSwitchAdLimitSpecial1.h"
#include "framework/adlimit/TavAdLimit.h"
#include "framework/adlimit/VekAdLimit.h"
#include "framework/adlimit/VekAdLimitSpecial1.h"
#include "tests/framework/adlimit/AdLimitTestSupport.h"

namespace {

using adlimit_test::At;
using ZEM::AdFrame::AdGate;
using ZEM::AdFrame::AdLimit;
using ZEM::AdFrame::AdParam;
using ZEM::AdFrame::SerializableDateTime;

// Checks what the ad policies answer once their switches, dates and clocks are set directly, with
// no server involved. Switches are static members of each policy class, so a test can set them
// before or after creating the component, and every query reads the current value. A refused query
// leaves its reason in lastRefusal, which the tests reset or read at once because the next query
// may change it. Two clocks matter: intervals count game time, which the tests move by stepping
// frames, while working time and limit dates follow the wall clock set through the fixture.
class SwitchPolicyTest : public adlimit_test::ClockedFixture {
protected:
    /// The five answers of a fresh P whose switches are `switches`, one letter per placement
    /// (banner, other native, loop native, pause and result native, treasure): Y allowed, S
    /// refused by the switch with one log line, N refused by a placement the policy never
    /// shows (no log line), I refused by the interval (one log line).
    template <class P>
    std::string Answers(const std::vector<int>& switches) {
        P::getGGTypes = switches;
        P& policy = engine::SceneObject::Create("policy").AddComponent<P>();
        std::string letters;
        // Calling through pointers to base-class members asks every policy the same five questions
        // in the same order, which fixes the position of each letter.
        for (bool (AdLimit::*ask)() :
             {&AdLimit::CanShowBanner, &AdLimit::CanShowOtherNative, &AdLimit::CanShowLoopNative,
              &AdLimit::CanShowPauseAndResultNative, &AdLimit::CanShowTreasure}) {
            // Reason and log are cleared before each question, so a letter depends on that
            // question alone.
            policy.lastRefusal.reset();
            log.Clear();
            const bool allowed = (policy.*ask)();
            const size_t lines = log.Entries().size();
            if (allowed) {
                // A '?' marks an answer whose log lines do not fit its reason, such as an allowed
                // query that wrote a line. No expected string contains it, so the comparison fails
                // and shows the position.
                letters += lines == 0 ? 'Y' : '?';
            } else if (policy.lastRefusal == AdGate::RemoteSwitch) {
                letters += lines == 1 && log.Contains("ZEM_Ad_Frame Block + ") ? 'S' : '?';
            } else if (policy.lastRefusal == AdGate::Interval) {
                letters += lines == 1 ? 'I' : '?';
            } else {
                // An empty optional equals none of the gates tested above, so a placement refused
                // without a reason ends up here.
                letters += !policy.lastRefusal && lines == 0 ? 'N' : '?';
            }
        }
        return letters;
    }
    /// Answers<P> for the policy class named `policy`.
    std::string AnswersOf(std::string_view policy, const std::vector<int>& switches) {
        if (policy == "VekAdLimit") return Answers<VekAdLimit>(switches);
        if (policy == "VekAdLimitSpecial1") return Answers<VekAdLimitSpecial1>(switches);
        if (policy == "SolAdLimit") return Answers<SolAdLimit>(switches);
        // Any name not listed above is answered by TavAdLimit.
        return Answers<TavAdLimit>(switches);
    }
    /// Moves game time on to `seconds` in quarter-second frames (exact in binary).
    void GameTimeTo(float seconds) {
        while (engine::Time::GameTime() < seconds) Step(1, 0.25f);
    }
};

// VekAdLimit looks at the first switch only: 2 opens banner and natives, 3 also the treasure, so
// {0, 9} still gives SSSYS. Its Special1 variant is not monotonic: loop natives pass at 2 but not
// at 3, and pause natives pass at 0, 1 and 3 but not at 2. TavAdLimit reads two switches: the
// first opens banner and other natives from 1, the second opens the treasure from 1, so {0, 5, 0}
// gives SSNYY.
TEST_F(SwitchPolicyTest, ThresholdsOfEveryRemoteSwitchPolicy) {
    struct Case {
        const char* policy;
        std::vector<int> switches;
        const char* answers;
    } cases[] = {
        {"VekAdLimit", {}, "SSSYS"},          {"VekAdLimit", {0}, "SSSYS"},
        {"VekAdLimit", {1}, "SSSYS"},         {"VekAdLimit", {2}, "YYYYS"},
        {"VekAdLimit", {3}, "YYYYY"},         {"VekAdLimit", {9, 0}, "YYYYY"},
        {"VekAdLimit", {0, 9}, "SSSYS"},      {"VekAdLimitSpecial1", {}, "SNSSS"},
        {"VekAdLimitSpecial1", {0}, "SNSYS"}, {"VekAdLimitSpecial1", {1}, "SNSYS"},
        {"VekAdLimitSpecial1", {2}, "YNYSS"}, {"VekAdLimitSpecial1", {3}, "YNSYY"},
        {"SolAdLimit", {}, "SSSYN"},          {"SolAdLimit", {1}, "SSSYN"},
        {"SolAdLimit", {2}, "YYYYN"},         {"SolAdLimit", {9}, "YYYYN"},
        {"TavAdLimit", {}, "SSNYS"},          {"TavAdLimit", {0}, "SSNYS"},
        {"TavAdLimit", {1}, "YYNYS"},         {"TavAdLimit", {1, 0}, "YYNYS"},
        {"TavAdLimit", {1, 1}, "YYNYY"},      {"TavAdLimit", {0, 5, 0}, "SSNYY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswersOf(c.policy, c.switches), c.answers)
            << c.policy << " with " << testing::PrintToString(c.switches);
}

TEST_F(SwitchPolicyTest, RefusalLinesNameThePlacementAndTheSwitches) {
    struct Case {
        const char* policy;
        std::vector<int> switches;
        const char* line;
    } cases[] = {
        {"VekAdLimit", {}, "ZEM_Ad_Frame Block + Banner getGGTypes数组为空或未初始化"},
        {"VekAdLimit", {1, 4}, "ZEM_Ad_Frame Block + Banner 1,4"},
        {"VekAdLimit", {2, 4}, "ZEM_Ad_Frame Block + Treasure 2,4"},
        {"SolAdLimit", {1, 4}, "ZEM_Ad_Frame Block + LoopNative 1"},
        {"TavAdLimit", {1}, "ZEM_Ad_Frame Block + Treasure getGGTypes数组长度不足2"},
        {"TavAdLimit", {1, 0}, "ZEM_Ad_Frame Block + Treasure 1,0"},
        {"VekAdLimitSpecial1", {2}, "ZEM_Ad_Frame Block + PauseAndResultNative 2"},
        {"VekAdLimitSpecial1", {1}, "ZEM_Ad_Frame Block + LoopNative 1"},
    };
    for (const Case& c : cases) {
        // Answers clears the fixture's log before each question, so only the last one's lines
        // would remain there. This second capture keeps the lines of all five.
        engine::LogCapture all;
        AnswersOf(c.policy, c.switches);
        // Exactly one match is expected although five questions are asked, because each refusal
        // line names its own placement.
        EXPECT_EQ(all.Count(c.line), 1) << c.line << "\n" << all.Dump();
    }
}

TEST_F(SwitchPolicyTest, EveryPolicyKeepsItsOwnStateAndTheRegistryResetsIt) {
    // Each value differs from its default, so a member that the reset misses shows up below.
    VekAdLimit::getGGTypes = {9};
    VekAdLimit::GD = 7;
    VekAdLimit::JOV_PKG = "a";
    VekAdLimitSpecial1::getGGTypes = {2};
    SolAdLimit::getGGTypes = {3};
    TavAdLimit::getGGTypes = {4, 5};
    TavAdLimit::Changle = "c";
    SOLOppoRpkAdLimit::getGGType = 6;
    SOLVivoRpkAdLimit::GD = 8;
    SolNoSwitchAdLimitSpecial1::lastNativeTime = 12.0f;
    SolNoSwitchAdLimitSpecial1::nativeInterval = 5.0f;
    AdLimit::buyUserFlag = [] { return true; };
    // Assigning to one class leaves the others alone: SolAdLimit still holds 3 after TavAdLimit
    // got {4, 5}, and the Vivo switch is still 0 after the Oppo one became 6.
    EXPECT_EQ(SolAdLimit::getGGTypes, std::vector<int>{3}) << "each class has its own switches";
    EXPECT_EQ(SOLVivoRpkAdLimit::getGGType, 0);

    engine::ProcessState::ResetAll();
    EXPECT_TRUE(VekAdLimit::getGGTypes.empty());
    EXPECT_EQ(VekAdLimit::GD, 0);
    EXPECT_EQ(VekAdLimit::JOV_PKG, "");
    EXPECT_TRUE(VekAdLimitSpecial1::getGGTypes.empty());
    EXPECT_TRUE(SolAdLimit::getGGTypes.empty());
    EXPECT_TRUE(TavAdLimit::getGGTypes.empty());
    EXPECT_EQ(TavAdLimit::Changle, "");
    EXPECT_EQ(SOLOppoRpkAdLimit::getGGType, 0);
    EXPECT_EQ(SOLVivoRpkAdLimit::GD, 0);
    EXPECT_EQ(SolNoSwitchAdLimitSpecial1::lastNativeTime, 0.0f);
    // The reset restores defaults rather than zeroing everything: the native interval goes back to
    // 30 seconds.
    EXPECT_EQ(SolNoSwitchAdLimitSpecial1::nativeInterval, 30.0f);
    EXPECT_FALSE(AdLimit::IsBuyUser());
}

TEST_F(SwitchPolicyTest, PauseAndResultIntervalRunsOnGameTimeFromTheLastQueryPastIt) {
    auto& policy = Policy<VekAdLimitSpecial1>(AdParam{});  // no net module: the switch stays 0
    ASSERT_EQ(VekAdLimitSpecial1::getGGTypes, std::vector<int>{0});
    EXPECT_TRUE(policy.CanShowPauseAndResultNative()) << "the first query always passes the interval";
    struct Query {
        float at;
        int gg;
        bool allowed;
        AdGate refusal;
    } queries[] = {
        {100, 0, true, AdGate::Interval},  // the gate of an allowed query is not looked at
        {150, 0, false, AdGate::Interval},
        {191, 0, true, AdGate::Interval},
        // The time is taken when the interval is passed, even when the switch then refuses.
        {300, 2, false, AdGate::RemoteSwitch},
        {389.75f, 0, false, AdGate::Interval},
        {390, 0, true, AdGate::Interval},
    };
    for (const Query& s : queries) {
        GameTimeTo(s.at);
        // Written before each query because this policy reads the switch anew every time.
        VekAdLimitSpecial1::getGGTypes = {s.gg};
        policy.lastRefusal.reset();
        log.Clear();
        EXPECT_EQ(policy.CanShowPauseAndResultNative(), s.allowed) << "at " << s.at;
        if (!s.allowed) {
            EXPECT_EQ(policy.lastRefusal, s.refusal) << "at " << s.at;
        }
        // The interval line is expected once for an interval refusal and not at all otherwise, so
        // a refusal by the switch must not claim that the interval was too short.
        EXPECT_EQ(log.Count("ZEM_Ad_Frame Block + PauseAndResultNative 距离上次显示暂停/结算原生时间不足90秒"),
                  s.refusal == AdGate::Interval && !s.allowed ? 1 : 0)
            << "at " << s.at;
    }

    // At time scale 0 game time stands still, and so does the interval.
    engine::Time::SetTimeScale(0.0f);
    // 2000 frames of 0.25 seconds would be 500 seconds, far past the interval, but at scale 0 game
    // time stays at 390, where the last query passed.
    Step(2000, 0.25f);
    EXPECT_FALSE(policy.CanShowPauseAndResultNative());
    engine::Time::SetTimeScale(1.0f);
    // Game time runs from 390 to 480, again exactly 90 seconds.
    Advance(90.0f, 0.25f);
    EXPECT_TRUE(policy.CanShowPauseAndResultNative());
}

TEST_F(SwitchPolicyTest, NoSwitchSpecialPolicyRationsOtherNativesInWorkingTime) {
    AdParam param;
    param.AdLimitPara.LimitWorkingTimeOpen = true;
    // Tuesday at 10:00 lies in working time. Stepping to the times below moves game time for the
    // interval, and the gate stays closed throughout.
    clock->Set(At(2026, 1, 6, 10, 0));
    auto& policy = Policy<SolNoSwitchAdLimitSpecial1>(param);
    struct Ask {
        float at;
        bool other;
    } asks[] = {{20, false}, {35, true}, {50, false}, {66, true}, {95.75f, false}, {96, true}};
    for (const Ask& a : asks) {
        GameTimeTo(a.at);
        policy.lastRefusal.reset();
        EXPECT_EQ(policy.CanShowOtherNative(), a.other) << "at " << a.at;
        if (!a.other) {
            EXPECT_EQ(policy.lastRefusal, AdGate::Interval) << "at " << a.at;
        }
        EXPECT_FALSE(policy.CanShowBanner()) << "at " << a.at;
        // Read right after the banner query, since the queries below may leave a reason of their
        // own.
        EXPECT_EQ(policy.lastRefusal, AdGate::WorkingTime);
        EXPECT_FALSE(policy.CanShowTreasure()) << "at " << a.at;
        EXPECT_FALSE(policy.CanShowLoopNative());
        EXPECT_TRUE(policy.CanShowPauseAndResultNative());
    }
    // Only the last allowed query, at 96, is remembered.
    EXPECT_EQ(SolNoSwitchAdLimitSpecial1::lastNativeTime, 96.0f);

    // Frozen game time keeps the interval from running out.
    engine::Time::SetTimeScale(0.0f);
    Step(2000, 0.25f);
    EXPECT_FALSE(policy.CanShowOtherNative());
    engine::Time::SetTimeScale(1.0f);

    // Outside working time everything goes, with no interval.
    clock->Set(At(2026, 1, 6, 20, 0));
    log.Clear();
    // Three rounds at the same game time: with the interval in force, the second native would be
    // refused.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(policy.CanShowOtherNative());
        EXPECT_TRUE(policy.CanShowBanner());
        EXPECT_TRUE(policy.CanShowTreasure());
    }
    EXPECT_TRUE(log.Entries().empty()) << "refusals and passes of this policy write no line of their own";

    // A bought user sees everything in working time too, other natives without interval.
    clock->Set(At(2026, 1, 6, 10, 0));
    AdLimit::buyUserFlag = [] { return true; };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(policy.CanShowOtherNative());
        EXPECT_TRUE(policy.CanShowBanner());
        EXPECT_TRUE(policy.CanShowTreasure());
    }
    // The flag is asked on each query and not remembered, so working time holds the banner back
    // again at once.
    AdLimit::buyUserFlag = [] { return false; };
    EXPECT_FALSE(policy.CanShowBanner());
}

TEST_F(SwitchPolicyTest, StorePoliciesMixOneSwitchWithTheBaseGates) {
    AdParam param;
    param.AdLimitPara.limitTime = SerializableDateTime(2025, 1, 1);           // passed
    param.AdLimitPara.limitTime_treasure = SerializableDateTime(2027, 1, 1);  // ahead
    param.AdLimitPara.BlackWhiteOpen = false;                                 // not consulted
    clock->Set(At(2026, 1, 6, 10, 0));

    auto& oppo = Policy<SOLOppoRpkAdLimit>(param);
    auto& vivo = Policy<SOLVivoRpkAdLimit>(param);
    struct Case {
        int gg;
        bool oppoOther, vivoTreasure;
        const char* line;
    } cases[] = {
        {0, false, false, "ZEM_Ad_Frame Block + OtherNative 0"},
        {1, false, false, "ZEM_Ad_Frame Block +  Treasure 1"},
        {2, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SOLOppoRpkAdLimit::getGGType = c.gg;
        SOLVivoRpkAdLimit::getGGType = c.gg;
        log.Clear();
        EXPECT_EQ(oppo.CanShowOtherNative(), c.oppoOther) << c.gg;
        EXPECT_EQ(vivo.CanShowTreasure(), c.vivoTreasure) << c.gg;
        // At switch 2 both queries pass, so there is no refusal line to look for.
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
        }
        // The treasure chest of the Oppo policy follows the general limit date, long passed.
        EXPECT_TRUE(oppo.CanShowTreasure());
        // These answers hold for every switch value, which shows that the switch reaches only one
        // placement in each policy.
        EXPECT_TRUE(oppo.CanShowBanner());
        EXPECT_TRUE(vivo.CanShowBanner());
        EXPECT_TRUE(vivo.CanShowOtherNative());
        EXPECT_FALSE(oppo.CanShowLoopNative());
        EXPECT_TRUE(vivo.CanShowPauseAndResultNative());
    }
    EXPECT_EQ(SOLVivoRpkAdLimit::getGGType, 2) << "each store policy keeps its own switch";

    // The gates in their order: limit date, working time, location (never looked up, so
    // pending and counted as blocked).
    struct Gate {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(AdParam&);
        AdGate refusal;
    } gates[] = {
        {"limit date", [](AdParam& p) { p.AdLimitPara.limitTime = SerializableDateTime(2027, 1, 1); },
         AdGate::LimitDate},
        {"working time", [](AdParam& p) { p.AdLimitPara.LimitWorkingTimeOpen = true; }, AdGate::WorkingTime},
        {"location", [](AdParam& p) { p.AdLimitPara.LimitLocationOpen = true; }, AdGate::City},
        {"no treasure", [](AdParam& p) { p.AdLimitPara.HasTreasure = false; }, AdGate::NoTreasure},
    };
    for (const Gate& g : gates) {
        // Each round edits a fresh copy, so one gate is closed at a time and the expected reason
        // is unambiguous.
        AdParam edited = param;
        g.edit(edited);
        auto& o = Policy<SOLOppoRpkAdLimit>(edited);
        auto& v = Policy<SOLVivoRpkAdLimit>(edited);
        // Set after both policies exist, so nothing done at creation can overwrite it. 9 is above
        // the threshold of 2, which leaves the gates as the only possible refusal.
        SOLOppoRpkAdLimit::getGGType = 9;
        SOLVivoRpkAdLimit::getGGType = 9;
        EXPECT_FALSE(o.CanShowTreasure()) << g.name;
        EXPECT_EQ(o.lastRefusal, g.refusal) << g.name;
        // A missing treasure concerns the treasure alone, so banner and other natives pass in that
        // round. The other three gates close them as well.
        const bool gateOnly = g.refusal == AdGate::NoTreasure;
        EXPECT_EQ(o.CanShowBanner(), gateOnly) << g.name;
        EXPECT_EQ(v.CanShowBanner(), gateOnly) << g.name;
        EXPECT_EQ(v.CanShowOtherNative(), gateOnly) << g.name;
        EXPECT_TRUE(o.CanShowOtherNative()) << g.name << ": the switch alone decides";
        EXPECT_TRUE(v.CanShowTreasure()) << g.name << ": the switch alone decides";
    }
    EXPECT_FALSE(AdLimit::isAdInit) << "the store policies never look the location up";
}

}  // namespace
