/*
 * Decides once whether this installation is a buy user, then sends milestone reports for it.
 * OnCreate loads the user id and counters, waits for the OAID, and then uses the stored verdict or
 * asks the server. A positive verdict starts the play-time count and the activation report.
 * Meanwhile AdMgr's events and LevelComplete advance saved counters, and SendAction drops reports
 * while IsBuyUser is false. The OAID is class state, so it may arrive before the component exists.
 */
#include "framework/ads/GameBehaviorMgr.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/minigame/MiniGameRuntime.h"
#include "engine/net/ServerAddresses.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"

namespace ZEM {

using AdFrame::AdMgr;
using AdFrame::Platform;
using engine::Log;
using engine::Settings;

GameBehaviorMgr::State GameBehaviorMgr::state;
// These two objects refer to the class state, so they stand below its definition: within one file,
// objects are constructed in the order they are written.
const engine::ClassStateReset kReset{"GameBehaviorMgr", GameBehaviorMgr::state};
const engine::minigame::ClassReceiver kOaidReceiver{"GameBehaviorMgr", "StaticReceiveOaid",
                                                    &GameBehaviorMgr::StaticReceiveOaid};

namespace {

// Kept outside State, so a reset of the class state leaves the helper registered.
std::function<void()>& DeviceIdHelper() {
    static std::function<void()> helper;
    return helper;
}

/// A query value that came from outside the build, percent-encoded: letters, digits and
/// "-_.~" stay as they are, every other byte (UTF-8 included) becomes %XX.
std::string Encoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would make the shift below index before the
    // start of kHex.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

template <size_t N>
bool IsOneOf(int value, const int (&marks)[N]) {
    return std::find(std::begin(marks), std::end(marks), value) != std::end(marks);
}

void StoreInt(const char* key, int value) {
    Settings::SetInt(key, value);
    Settings::Save();
}

}  // namespace

std::string GameBehaviorMgr::ReportAddress(std::string_view path) {
    return engine::net::ServerAddresses::Join(engine::net::ServerAddresses::Current().telemetry, path);
}

std::string GameBehaviorMgr::baseUrl() { return ReportAddress("/api/index/"); }

void GameBehaviorMgr::SetDeviceIdHelper(std::function<void()> getOaid) { DeviceIdHelper() = std::move(getOaid); }

void GameBehaviorMgr::StaticReceiveOaid(const std::string& id) {
    oaid = id;
    Log::Info("Message from JavaScript: " + id);
    oaidReceived = true;
}

// ---- start-up ----

void GameBehaviorMgr::OnCreate() {
    // A second copy leaves before it touches the class state or adds handlers, so no event is
    // counted twice.
    if (state.instance && state.instance.Get() != this) {
        engine::Destroy(Owner());
        return;
    }
    state.instance = this;
    engine::KeepAcrossSceneLoads(Owner());

    AdFrame::AdParam* param = AdMgr::GetStaticAdParam();
    if (!param) {
        Log::Error("[GameBehavior] There is no active ad parameter set; telemetry does not start");
        return;
    }
    // 1. The report endpoint of the platform.
    const Platform platform = param->platform;
    // Platforms not named here keep the endpoint set by the member's initialiser.
    if (platform == Platform::HuaweiRpk || platform == Platform::HuaweiRpkTest)
        actionUrl = ReportAddress("/api/game/hw");
    else if (platform == Platform::Ohos || platform == Platform::OhosTestId)
        actionUrl = ReportAddress("/api/index/hos");
    // 2. Package name and app id.
    OnInit();
    // The user id and the counters come before the OAID wait: an OAID that is there at once
    // runs the buy-user check (and perhaps a report) inside the wait's first step, and no
    // report may go out without its user id.
    LoadOrCreateUserId();
    LoadCounters();
    // Only HuaweiRpk asks the helper; HuaweiRpkTest shares its endpoint but waits for the host to
    // deliver the OAID.
    StartRoutine(WaitForOaid(platform == Platform::HuaweiRpk));

    AdMgr::OnRewardFinish.Add(this, &GameBehaviorMgr::VideoComplete);
    AdMgr::OnNativeShow.Add(this, &GameBehaviorMgr::AdShow);
    AdMgr::OnNativeClick.Add(this, &GameBehaviorMgr::AdClick);
}

void GameBehaviorMgr::OnInit() {
    AdFrame::AdParam* param = AdMgr::GetStaticAdParam();
    if (!param) return;
    packageName = param->PuryingPackName;
    appId = param->PuryingAppID;
}

void GameBehaviorMgr::LoadOrCreateUserId() {
    userUUID = Settings::GetString(UUID_KEY, "");
    if (!userUUID.empty()) {
        Log::Info("[GameBehavior] Loaded existing UUID: " + userUUID);
        return;
    }
    engine::Rng rng;
    // Draws UUID_LENGTH (16) characters from CHARS, and the result is saved so that later launches
    // report under the same id.
    for (int i = 0; i < UUID_LENGTH; ++i) userUUID += CHARS[rng.Range(0, static_cast<int>(CHARS.size()))];
    Settings::SetString(UUID_KEY, userUUID);
    Settings::Save();
    Log::Info("[GameBehavior] Generated new UUID: " + userUUID);
}

GameBehaviorMgr::BehaviorData GameBehaviorMgr::ReadBehaviorData(std::string_view text, std::string* error) {
    BehaviorData data;
    engine::json::FromJson(text, data, error);
    return data;
}

// Runs at start-up and again in StartReporting. The second read loses nothing, because every
// counter change is saved at once. With nothing stored, the counters in memory stay as they are.
void GameBehaviorMgr::LoadCounters() {
    std::string text = Settings::GetString(BEHAVIOR_DATA_KEY, "");
    if (!text.empty()) {
        std::string why;
        behaviorData = ReadBehaviorData(text, &why);
        if (!why.empty()) Log::Error("[GameBehavior] Stored counters are damaged (" + why + "): " + text);
    }
    // Writes back even after damaged text, so the store then holds well-formed counters again.
    SaveCounters();
}

void GameBehaviorMgr::SaveCounters() {
    Settings::SetString(BEHAVIOR_DATA_KEY, engine::json::ToJson(behaviorData));
    Settings::Save();
}

engine::Routine GameBehaviorMgr::WaitForOaid(bool askHelper) {
    if (askHelper) {
        if (DeviceIdHelper())
            DeviceIdHelper()();
        else
            Log::Warning("[GameBehavior] No device-id helper is registered; waiting for the host's OAID");
    }
    while (!oaidReceived) co_await engine::WaitFrame{};
    Log::Info("[GameBehavior] OAID received: " + oaid);
    CheckBuyUser();
}

// ---- the buy-user check ----

void GameBehaviorMgr::CheckBuyUser() {
    // 1 and 2 are the verdicts HandlePackageAnswer stores; -1, when nothing is stored, leads to
    // the server check.
    switch (Settings::GetInt(IS_MAILAING_KEY, -1)) {
        case 2:
            IsBuyUser = false;
            return;
        case 1:
            IsBuyUser = true;
            StartReporting();
            return;
        default:
            StartRoutine(CheckPackage());
    }
}

engine::Routine GameBehaviorMgr::CheckPackage() {
    std::string url = baseUrl() + "?pkg=" + packageName;
    Log::Info("[GameBehavior] Checking package config: " + url);
    engine::net::WebRequest request = engine::net::WebRequest::Get(url);
    co_await request;
    HandlePackageAnswer(request.Result(), request.Error(), request.Text());
}

std::optional<bool> GameBehaviorMgr::ReadPackageAnswer(std::string_view body) {
    JsonResponse answer;
    // An unreadable body is kept apart from a "no", because a "no" is stored for good.
    if (!engine::json::FromJson(body, answer)) return std::nullopt;
    return answer.code == 1;
}

void GameBehaviorMgr::HandlePackageAnswer(engine::net::WebResult result, const std::string& error,
                                          const std::string& body) {
    if (result != engine::net::WebResult::Success) {
        // A check that fails counts as "not a buy user" for good: it is never asked again.
        Log::Error("[GameBehavior] Package config check failed: " + error);
        IsBuyUser = false;
        StoreInt(IS_MAILAING_KEY, 2);
    } else {
        Log::Info("[GameBehavior] Package config response: " + body);
        std::optional<bool> buy = ReadPackageAnswer(body);
        if (!buy) {
            Log::Error("[GameBehavior] Package config response cannot be read; the next launch asks again");
            return;
        }
        IsBuyUser = *buy;
        StoreInt(IS_MAILAING_KEY, *buy ? 1 : 2);
    }
    // A failed check or a "no" also comes here, but StartReporting then stops at its IsBuyUser
    // test.
    StartReporting();
}

// ---- reporting ----

void GameBehaviorMgr::StartReporting() {
    LoadCounters();
    Log::Info("[GameBehavior] IsBuyUser: " + engine::ToText(IsBuyUser));
    if (!IsBuyUser) return;
    StartRoutine(CountPlayTime());
    ActivationReport();
}

void GameBehaviorMgr::ActivationReport() {
    if (Settings::GetInt(ACTIVE_KEY, 0) == 1) return;
    SendAction("active");
    // Set once the report has been started, without waiting for its result, so later launches do
    // not send it again.
    StoreInt(ACTIVE_KEY, 1);
}

// Adds one to the stored count about every second, so play time adds up across launches. The marks
// are compared with the count before the step: t = 59 stores 60 and sends "time1", and t = 1799
// sends "time30". Counting ends once next reaches 1811.
engine::Routine GameBehaviorMgr::CountPlayTime() {
    static constexpr int kMinuteMarks[] = {59, 299, 599, 899, 1199, 1499, 1799};
    for (;;) {
        const int t = Settings::GetInt(GAME_TIME_KEY, 0);
        // A stored count at the top of the range stays there rather than wrapping.
        const int next = t == INT_MAX ? t : t + 1;
        StoreInt(GAME_TIME_KEY, next);
        if (IsOneOf(t, kMinuteMarks))
            SendAction("time" + engine::ToText(next / 60));
        else if (next > 1810)
            co_return;
        co_await engine::WaitSeconds{1.0f};
    }
}

void GameBehaviorMgr::LevelComplete(int levelNumber) {
    static constexpr int kReported[] = {1, 2, 4, 6, 8, 10};
    // The count limits the calls, while the level number picks the report. The tenth call finds 9
    // and still counts; the eleventh finds 10 and returns.
    if (behaviorData.level_num > 9) return;
    ++behaviorData.level_num;
    SaveCounters();
    if (IsOneOf(levelNumber, kReported)) SendAction("L" + engine::ToText(levelNumber));
}

void GameBehaviorMgr::VideoComplete() {
    // The fifth video finds 4, stores 5 and sends "vclick5"; the sixth finds 5 and stops.
    if (behaviorData.video_num > 4) return;
    ++behaviorData.video_num;
    SaveCounters();
    SendAction("vclick" + engine::ToText(behaviorData.video_num));
}

void GameBehaviorMgr::AdShow() {
    static constexpr int kReported[] = {4, 6, 8, 10, 14, 18, 22};
    if (behaviorData.screen_num > 21) return;
    ++behaviorData.screen_num;
    SaveCounters();
    // Compares the count after the step, so the fourth advertisement sends "screen4".
    if (IsOneOf(behaviorData.screen_num, kReported)) SendAction("screen" + engine::ToText(behaviorData.screen_num));
}

void GameBehaviorMgr::AdClick() {
    if (behaviorData.click_num > 4) return;
    ++behaviorData.click_num;
    SaveCounters();
    SendAction("click" + engine::ToText(behaviorData.click_num));
}

void GameBehaviorMgr::SendAction(const std::string& action) {
    // A dropped report is not queued: a milestone passed before the verdict stays counted but is
    // not sent later.
    if (!IsBuyUser) {
        Log::Info("[GameBehavior] Not a buy user, skip reporting");
        return;
    }
    // The action needs no encoding: callers build it from fixed letters and digits, such as "L4".
    std::string url = actionUrl + "?pkg=" + packageName + "&imei=" + Encoded(userUUID) + "&oaid=" + Encoded(oaid) +
                      "&action=" + action + "&APPID=" + appId;
    Log::Info("[GameBehavior] Request URL: " + url);
    StartRoutine(Report(std::move(url), action));
}

// Takes both strings by value, because the routine still needs them after the wait, when
// SendAction's own have gone.
engine::Routine GameBehaviorMgr::Report(std::string url, std::string action) {
    engine::net::WebRequest request = engine::net::WebRequest::Get(url);
    co_await request;
    if (request.Result() != engine::net::WebResult::Success)
        Log::Error("[GameBehavior] Request Failed:\nURL: " + url + "\nAction: " + action +
                   "\nError: " + request.Error());
    else
        Log::Info("[GameBehavior] Request Success:\nURL: " + url + "\nAction: " + action +
                  "\nResponse: " + request.Text());
}

}  // namespace ZEM
