/*
 * Simulates seven days of a build's ad policy and records a verdict per placement and hour. It
 * resets the process state, puts in a fixed clock and local answers, starts the manager, then for
 * each hour moves the clock, ticks the engine and sends the requests. A counting adapter stands
 * where the SDK would be, so a request that gets through shows up as a count. The clock, the
 * manager's fields and the answer source are shared statics, so two runs must not overlap and the
 * order of the set-up matters.
 */
#include "PolicyWeek.h"

#include "LocalAnswerSource.h"
#include "engine/base/Clock.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "framework/adlimit/AdLimitTable.h"
#include "framework/ads/AdMgr.h"

namespace adpolicy {

using namespace ZEM::AdFrame;

// These names become the column heads of the text and CSV reports. A value outside the enum gives
// an empty name.
std::string_view EnumName(Placement p) {
    switch (p) {
        case Placement::Banner:
            return "banner";
        case Placement::OtherNative:
            return "other native";
        case Placement::LoopNative:
            return "loop native";
        case Placement::PauseNative:
            return "pause native";
        case Placement::ResultNative:
            return "result native";
        case Placement::Treasure:
            return "treasure";
    }
    return {};
}

namespace {

constexpr int kHours = 7 * 24;
// Must stay equal to the 3600 seconds by which the clock is moved each hour, or game time and wall
// time would drift apart.
constexpr float kHour = 3600.0f;

/// The adapter in the manager's place: it only counts the requests that got past the gates.
class CountingSdk final : public AdSdk {
public:
    void ShowBannerAd() override { ++shown; }
    void ShowNativeAd(NativeType) override { ++shown; }
    int shown = 0;
};

/// One request of `placement` through the manager, as the game makes it.
Verdict Request(Placement placement, AdMgr& manager, CountingSdk& sdk) {
    // Needs a current policy; ExplainWeek returns before its first request when there is none.
    AdLimit& policy = *AdMgr::CurLimit;
    // Cleared for each request, so that a refusal which notes no gate is not credited with the
    // gate of the request before.
    policy.lastRefusal.reset();
    sdk.shown = 0;
    bool allowed = false;
    switch (placement) {
        case Placement::Banner:
            manager.ShowBanner();
            break;
        case Placement::OtherNative:
            manager.ShowNative(NativeType::Other, false);
            break;
        case Placement::LoopNative:
            manager.ShowNative(NativeType::Loop, false);
            break;
        // ExplainWeek copies the pause verdict for results, so in its loop only the pause half of
        // this case is reached.
        case Placement::PauseNative:
        case Placement::ResultNative:
            manager.ShowNative(placement == Placement::PauseNative ? NativeType::Pause : NativeType::Result, false);
            break;
        // Treasure has no show call to count, so the manager's own yes or no is the answer.
        case Placement::Treasure:
            allowed = manager.CanShowTreasure();
            break;
    }
    if (placement != Placement::Treasure) allowed = sdk.shown > 0;
    // A gate is passed on only with a refusal; whatever the policy noted during an allowed request
    // is dropped.
    return {allowed, allowed ? std::nullopt : policy.lastRefusal};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

PolicyWeek ExplainWeek(std::shared_ptr<AdParamScriptObject> asset, int index, const std::string& assetPath,
                       const AdPolicyOptions& options) {
    PolicyWeek week;
    week.assetPath = assetPath;
    week.index = index;
    week.setCount = static_cast<int>(asset->adParams.size());
    week.start = options.start;
    // This changes the caller's asset. It comes before GetAdParam and before the manager is given
    // the same asset, so that both work on the chosen set.
    asset->currentParamIndex = index;
    week.param = *asset->GetAdParam();

    // Clears what an earlier run in the same process may have left; Cleanup does the same at the
    // end.
    engine::ProcessState::ResetAll();
    engine::Settings::Use(nullptr);  // nothing the run stores outlives it
    auto clock = std::make_shared<engine::FixedClockSource>(options.start);
    engine::Clock::SetSource(clock);
    // Declared before the engine, so it runs after the engine has gone.
    struct Cleanup {
        // Being a destructor, this also covers the early return taken when the manager does not
        // start.
        ~Cleanup() {
            engine::ProcessState::ResetAll();
            engine::Clock::UseSystem();
        }
    } cleanup;
    {
        // An hour of game time per frame, in one fixed step.
        engine::EngineSettings settings;
        settings.maximumDeltaTime = kHour;
        settings.fixedDeltaTime = kHour;
        engine::Engine engine(settings);

        auto answers = std::make_shared<LocalAnswerSource>(options.switchAnswers, options.location);
        AdLimit::answerSource = answers;
        AdMgr::s_adParamSO = asset;
        // A named policy is put in place before the manager starts, so that start-up finds it
        // there instead of choosing one by rule.
        if (options.policy) {
            AdMgr::CurLimit = AdLimitTable::Create(*options.policy, engine::SceneObject::Create("policy"));
        }
        // Comes after the answer source, the asset and any named policy are set, because the
        // manager picks its policy from them as it starts.
        AdMgr& manager = *AdMgr::Instance();
        if (!AdMgr::hasInit || !AdMgr::CurLimit) {
            week.error = "the ad manager did not start with this parameter set";
            return week;
        }
        week.policy = std::string(AdMgr::CurLimit->TypeName());
        CountingSdk& sdk = manager.Owner().AddComponent<CountingSdk>();
        // Set after start-up, so the requests below end at the counter whatever adapter the
        // manager had before.
        AdMgr::CurSdk = &sdk;

        // The flag is set only for a bought-traffic build. Otherwise it stays unset, a note says
        // so, and "bought user" is not listed among the answers.
        if (options.bought) {
            if (AdMgr::CurPackType == PackType::BoughtTraffic)
                AdLimit::buyUserFlag = [] { return true; };
            else
                week.notes.push_back(
                    "--bought has no effect: a 正常包 build has no telemetry manager, so its users "
                    "count as not bought");
        }
        // Gives the engine one frame before the first request without moving game time on.
        engine.Tick(0.0f);

        for (int h = 0; h < kHours; ++h) {
            // Hour 0 is asked at the start time itself. Later hours are counted from the start,
            // not from the previous hour: h = 25 adds 90000 seconds, which is 01:00 on the second
            // day. The clock moves before the tick so that code run in the frame already sees the
            // new hour.
            if (h > 0) {
                clock->Set(options.start.AddSeconds(static_cast<int64_t>(h) * 3600));
                engine.Tick(kHour);
            }
            // Taken at 00:00 of each day, for h = 0, 24 and so on to 144. The report finds a day's
            // entry again as h / 24.
            if (h % 24 == 0) week.specialDates.push_back(AdLimit::TodayEnforceAdType());
            HourVerdicts hour;
            hour.at = clock->LocalNow();
            // Copying from p - 1 relies on ResultNative standing directly after PauseNative in
            // kPlacements; another order would copy the wrong verdict.
            for (size_t p = 0; p < kPlacements.size(); ++p) {
                // Pause and result natives pass the same gate: ask it once an hour, or the
                // second request would meet the interval the first one started.
                hour.verdicts[p] = kPlacements[p] == Placement::ResultNative ? hour.verdicts[p - 1]
                                                                             : Request(kPlacements[p], manager, sdk);
            }
            week.hours.push_back(hour);
        }

        for (size_t i = 0; i < options.switchAnswers.size(); ++i)
            week.answers.push_back(engine::Format("remote switch {0}: {1}", static_cast<int64_t>(i + 1),
                                                  Quoted(options.switchAnswers[i])));
        if (options.location) week.answers.push_back("location: " + Quoted(*options.location));
        if (options.bought && AdLimit::buyUserFlag) week.answers.push_back("bought user");
        // The counts are final only after the loop. With 1 answer given and 3 requests made, the
        // second branch reports that the others failed; it also applies when no answer was given
        // but one was asked for.
        if (!options.switchAnswers.empty() && answers->SwitchRequests() == 0)
            week.notes.push_back("the remote-switch answers are not used: " + week.policy + " asks no remote switch");
        else if (answers->SwitchRequests() > static_cast<int>(options.switchAnswers.size()))
            week.notes.push_back(engine::Format(
                "{0} asked {1} remote switch(es) and {2} answer(s) were given: the others fail and stay 0", week.policy,
                answers->SwitchRequests(), static_cast<int64_t>(options.switchAnswers.size())));
        if (options.location && answers->LocationRequests() == 0)
            week.notes.push_back(
                "the location answer is not used: " + week.policy + " does not look the location up" +
                (week.param.AdLimitPara.LimitLocationOpen ? ", so location blocking stays pending" : ""));
        // Noted only when the rule chose the policy. A named policy makes the rule irrelevant, and
        // for the Normal rule NormalAdLimit is the expected class.
        if (!options.policy && AdLimitTable::PolicyName(week.param.AdLimitType) == "NormalAdLimit" &&
            week.param.AdLimitType != AdLimitType::Normal)
            week.notes.push_back(engine::Format("the blocking rule {0} has no policy of its own; NormalAdLimit decides",
                                                static_cast<int>(week.param.AdLimitType)));
        if (week.param.platform == Platform::HuaweiRpkTest)
            week.notes.push_back("HuaweiRpkTest builds never show other natives: the manager does not ask the policy");
    }
    return week;
}

}  // namespace adpolicy
