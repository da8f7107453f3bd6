/*
 * Talks to the Android host activity through numbered messages with optional text, and takes its
 * answers back as JSON. The two initialisation steps and the rewarded video store a handler in a
 * slot before sending; HandlerCallBack picks the slot by event number and runs it with the
 * answer's iPararm1, where 1 means success. Login is a chain: ad initialisation, then the game
 * centre, then a separate platform login on two channels. OnInit must come first, since it finds
 * the host, creates the receiver and reads the channel that the later steps depend on.
 */
#include "framework/platform/AndroidApkSdk.h"

#include <memory>

#include "engine/android/AndroidHost.h"
#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/json/Json.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/Android2UnitySignalHandle.h"

namespace ZEM::AdFrame {

using engine::Log;

namespace {
constexpr const char* kTag = "ZEM_Ad_Frame";
}

AndroidApkSdk::State AndroidApkSdk::state;
// Defined after state because objects in one source file are initialised in order of definition,
// and this one is handed state.
const engine::ClassStateReset kReset{"AndroidApkSdk", AndroidApkSdk::state};

// ---- class operations ----

engine::android::HostActivity* AndroidApkSdk::Host() {
    // The activity is owned by the engine's host registry; one that has been replaced or
    // removed since OnInit must not be reached through the pointer kept then.
    engine::android::HostActivity* current = engine::android::AndroidHost::CurrentActivity();
    // The kept pointer is only compared here, not dereferenced. The result is null when either
    // pointer is null or the two differ.
    return m_GameHelperJavaClass && m_GameHelperJavaClass == current ? current : nullptr;
}

// Without a live host the message is dropped before the log line, so a logged msgId means the host
// was really called.
void AndroidApkSdk::SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) {
    engine::android::HostActivity* host = Host();
    if (!host) return;
    Log::Info("SendUnityMessageToPlatform msgId: " + engine::ToText(iMsgId), kTag);
    host->SendUnityMessageToPlatform(iMsgId, strJson);
}

// Returns the host's text as received, or an empty string when it is missing or unreadable. The
// side effect matters more to this class: mChannel decides how Request and GameCenterRes behave.
std::string AndroidApkSdk::GetPlatformInfo() {
    engine::android::HostActivity* host = Host();
    std::string text = host ? host->getInfo() : std::string();
    if (text.empty()) {
        Log::Error("获取平台信息失败", kTag);
        return "";
    }
    // Parsed into a fresh record, so a half-readable answer changes nothing.
    PlatformInfo info;
    std::string why;
    if (!engine::json::FromJson(text, info, &why)) {
        Log::Error("解析平台信息失败: " + text, kTag);
        Log::Info("PlatformInfo: " + why, kTag);
        return "";
    }
    PlatformMessage::mServertype = info.mServertype;
    PlatformMessage::mChannel = info.mChannel;
    PlatformMessage::mCompany = info.mCompany;
    PlatformMessage::mQQ = info.mQQ;
    return text;
}

void AndroidApkSdk::VibratePattern(const std::vector<int64_t>& pattern, int repeat) {
    engine::android::HostActivity* host = Host();
    if (!host) {
        Log::Error("VibratePattern: currentActivity is null", kTag);
        return;
    }
    // The host's vibrator rejects a repeat index outside the pattern (-1: play once).
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        Log::Error("VibratePattern: repeat index " + engine::ToText(repeat) + " is outside the pattern of " +
                       engine::ToText(static_cast<int>(pattern.size())) + " steps",
                   kTag);
        return;
    }
    auto vibrator = host->getSystemService("vibrator");
    if (!vibrator) {
        Log::Error("VibratePattern: the host has no vibrator service", kTag);
        return;
    }
    vibrator->vibrate(pattern, repeat);
}

// Used for the login chain, whose ids depend on the platform; the ad and OnInit messages go out
// with the plain event number. EventOf gives the event number back when an answer arrives.
int AndroidApkSdk::GetMessageId(int id) { return MessageId(id, PlatformMessage::GetPlatformId()); }

// ---- start ----

void AndroidApkSdk::OnInit(const AdParam& param) {
    AdSdk::OnInit(param);
    std::string paramJson = engine::json::ToJson(param);

    // An existing receiver is reused, so a repeated OnInit does not create a second object of the
    // same name. It is kept across scene loads because answers can arrive after the start scene is
    // gone.
    if (!m_PlatformObject) {
        engine::SceneObject& receiver = engine::SceneObject::Create(kReceiverName);
        receiver.SetHidden(true);
        engine::KeepAcrossSceneLoads(receiver);
        receiver.AddComponent<Android2UnitySignalHandle>();
        m_PlatformObject = &receiver;
    }
    m_CommonSDKHelper = m_PlatformObject->GetComponent<Android2UnitySignalHandle>();

    // Login answers travel through this event and not through a handler slot, so the subscription
    // must be in place before EVENT_LOGIN is sent.
    LoginCallback.Add(this, &AndroidApkSdk::LoginCallbackRecevie);
    m_GameHelperJavaClass = engine::android::AndroidHost::CurrentActivity();
    Log::Info("Platform Init com.vanto.minigame.MessageMaster", kTag);
    // Needs the host pointer set above, and must run before Login so that the channel is known
    // when the chain starts.
    GetPlatformInfo();
    SendUnityMessageToPlatform(EVENT_OnInit, paramJson);
}

// ---- login chain ----

AndroidApkSdk::IntCallback AndroidApkSdk::Guarded(void (AndroidApkSdk::*step)(int)) {
    // The handler captures a Ref in place of a bare this, so an answer that comes after the
    // adapter is gone ends in a logged warning and not in a call on a dead object.
    engine::Ref<AndroidApkSdk> self(this);
    return [self, step](int code) {
        if (AndroidApkSdk* sdk = self.Get()) {
            (sdk->*step)(code);
            return;
        }
        Log::Warning("AndroidApkSdk: an answer arrived for an adapter that no longer exists; dropped", kTag);
    };
}

// On channel 0 both initialisation steps answer 1 at once, so AdInitRes and GameCenterRes run
// before this call returns. On other channels it returns after the first send and the answers
// drive the rest.
void AndroidApkSdk::Login() { AdInit(std::nullopt, Guarded(&AndroidApkSdk::AdInitRes)); }

void AndroidApkSdk::Request(const char* what, IntCallback& slot, int event, const std::optional<std::string>& strJson,
                            IntCallback callback) {
    Log::Info(what + strJson.value_or(""), kTag);
    // Stored before the send or the direct call, so an answer that comes back immediately already
    // finds its handler. The local copy stays usable even if the step replaces the slot.
    slot = callback;
    // Without a channel there is no host SDK to initialise: the step succeeds at once.
    if (PlatformMessage::mChannel != 0)
        SendUnityMessageToPlatform(GetMessageId(event), strJson);
    else if (callback)
        callback(1);
}

void AndroidApkSdk::AdInit(const std::optional<std::string>& strJson, IntCallback callback) {
    Request("Android Ad Init =>", AdInitCallback, EVENT_INITAD, strJson, std::move(callback));
}

// The game centre is started only from an answer of 1, which keeps the two steps in order.
void AndroidApkSdk::AdInitRes(int code) {
    if (code != 1) {
        AndroidAdInitFail();
        return;
    }
    GameCenterInit(std::nullopt, Guarded(&AndroidApkSdk::GameCenterRes));
}

void AndroidApkSdk::GameCenterInit(const std::optional<std::string>& strJson, IntCallback callback) {
    Request("Android GameCenter Init =>", GameCenterCallback, EVENT_INITGAMECENTER, strJson, std::move(callback));
}

// On channels without a separate login the chain ends in OnGameCenterResult, from which Advise
// schedules the scene. Login success is not raised on that route.
void AndroidApkSdk::GameCenterRes(int code) {
    if (code != 1) {
        AndroidGameCenterInitFail();
        return;
    }
    if (PlatformMessage::mChannel == PlatformMessage::PLATFORM_XiaoMi ||
        PlatformMessage::mChannel == PlatformMessage::PLATFORM_HUAWEI) {
        // These channels log in separately; the answer reaches LoginCallbackRecevie.
        SendUnityMessageToPlatform(GetMessageId(EVENT_LOGIN), std::string("Platform Login"));
        return;
    }
    OnGameCenterResult.Invoke(1);
}

void AndroidApkSdk::LoginCallbackRecevie(int resCode) {
    // A repeated success stops here while LoginSuccess is set, so the splash and the scene load in
    // Advise are not started twice. The flag is set before the event is raised, which also covers
    // an answer that arrives during the handlers.
    if (resCode != 1 || LoginSuccess) return;
    LoginSuccess = true;
    if (AdMgr::OnLoginSuccess.HasSubscribers()) AdMgr::OnLoginSuccess.Invoke();
}

// ---- host answers ----

void AndroidApkSdk::OnMessageFromPlatform2Unity(const std::string& strJson) {
    CallbackMessage msg;
    if (!engine::json::FromJson(strJson, msg)) {
        Log::Error("Failed to parse JSON: " + strJson, kTag);
        return;
    }
    Log::Info("OnMessageFromPlatform2Unity received msgId: " + strJson, kTag);
    HandlerCallBack(EventOf(msg.iMsgId), msg);
}

// Slot events share the call at the end, while a login answer goes to the LoginCallback
// subscribers and returns early. Adding an event with its own slot needs a case here, otherwise
// its answer is logged as unknown.
void AndroidApkSdk::HandlerCallBack(int eventId, const CallbackMessage& msg) {
    IntCallback handler;
    switch (eventId) {
        case EVENT_INITAD:
            handler = AdInitCallback;
            break;
        case EVENT_INITGAMECENTER:
            handler = GameCenterCallback;
            break;
        case EVENT_ADVIDEO:
            handler = AdVideoCallback;
            break;
        case EVENT_LOGIN:
            if (!LoginCallback.HasSubscribers()) {
                Log::Warning("AndroidApkSdk: a login answer arrived with no login handler; dropped", kTag);
                return;
            }
            LoginCallback.Invoke(msg.iPararm1);
            return;
        default:
            Log::Error("AndroidApkSdk No EventId:" + engine::ToText(eventId), kTag);
            return;
    }
    if (!handler) {
        Log::Warning("AndroidApkSdk: an answer to event " + engine::ToText(eventId) +
                         " arrived without a pending request; dropped",
                     kTag);
        return;
    }
    // A copy runs: the handler may start the next step, which replaces the stored one.
    handler(msg.iPararm1);
}

// ---- show requests ----

bool AndroidApkSdk::SendUnit(int iMsgId, const std::string& unitId, const char* emptyWarning) {
    // An empty id means the build has no such unit.
    if (unitId.empty()) {
        Log::Warning(emptyWarning, kTag);
        return false;
    }
    SendUnityMessageToPlatform(iMsgId, unitId);
    return true;
}

void AndroidApkSdk::ShowSplashAd() {
    AdSdk::ShowSplashAd();
    Log::Info("AndroidApkSdk ShowSplashAd", kTag);
    SendUnit(EVENT_ADKAIPING, SplashId, "SplashId is empty: no splash advertisement can be shown");
}

void AndroidApkSdk::ShowBannerAd() {
    AdSdk::ShowBannerAd();
    Log::Info("AndroidApkSdk ShowBannerAd", kTag);
    SendUnit(EVENT_ADBANNER, curBannerId, "BannerId is empty: no banner can be shown");
}

void AndroidApkSdk::ShowNativeAd(NativeType nativeType) {
    AdSdk::ShowNativeAd(nativeType);
    Log::Info("AndroidApkSdk ShowNativeAd " + engine::ToText(nativeType), kTag);
    // Only the vivo channel gets the native banner event; the others send the native unit's id
    // under the same event that ShowInsertAd uses.
    int id = PlatformMessage::mChannel == PlatformMessage::PLATFORM_VIVO ? EVENT_ADNATIVEBANNER : EVENT_ADINSERT;
    SendUnityMessageToPlatform(id, curNativeId);
}

void AndroidApkSdk::ShowInsertAd() {
    AdSdk::ShowInsertAd();
    Log::Info("AndroidApkSdk ShowInsertAd", kTag);
    SendUnit(EVENT_ADINSERT, curInsertId, "InsertId is empty: no interstitial can be shown");
}

// ---- rewarded video ----

void AndroidApkSdk::Reward(std::function<void()> rewardSuccess) {
    AdSdk::Reward(rewardSuccess);
    CreateVideoAd();
    Log::Info("AndroidApkSdk Reward", kTag);
    if (RewardVideoId.empty()) {
        Log::Warning("RewardVideoId is empty: no rewarded video can be shown", kTag);
        return;
    }
    // The handler stays set after an answer (as every handler does), so a host that repeats
    // its success answer must not pay the same video twice.
    auto paid = std::make_shared<bool>(false);
    AdVideoPlay(RewardVideoId, [rewardSuccess = std::move(rewardSuccess), paid](int code) {
        if (code != 1) return;
        if (*paid) {
            Log::Warning("AndroidApkSdk: the rewarded video was already paid; a repeated answer grants nothing", kTag);
            return;
        }
        *paid = true;
        if (rewardSuccess) rewardSuccess();
    });
}

void AndroidApkSdk::AdVideoPlay(const std::string& str, IntCallback callback) {
    Log::Info("video play  =>" + str, kTag);
    // Bypasses Request, so channel 0 gets no automatic success here: the reward depends on a real
    // answer of 1 from the host. The slot is filled before the send, and a new video replaces the
    // previous handler.
    AdVideoCallback = std::move(callback);
    SendUnityMessageToPlatform(EVENT_ADVIDEO, str);
}

// ---- vibration ----

void AndroidApkSdk::Vibrate(int64_t milliseconds) {
    AdSdk::Vibrate(milliseconds);
    // Without a host the engine's own vibration is used and the error is still logged. With a host
    // but no vibrator service nothing more is tried in this method.
    engine::android::HostActivity* host = Host();
    if (!host) {
        engine::Device::Vibrate(milliseconds);
        Log::Error("Vibrate: currentActivity is null", kTag);
        return;
    }
    auto vibrator = host->getSystemService("vibrator");
    if (!vibrator) {
        Log::Error("Vibrate: the host has no vibrator service", kTag);
        return;
    }
    vibrator->vibrate(milliseconds);
}

}  // namespace ZEM::AdFrame
