#pragma once
// The SDK adapter of the Android application builds: it talks to the host application that
// owns the store's advertising and login SDKs. Requests go out as numbered messages through
// the host activity's SendUnityMessageToPlatform; the host answers with JSON messages
// delivered to the hidden receiver object "UnityGameObject4Platform", whose
// Android2UnitySignalHandle hands them to OnMessageFromPlatform2Unity here.
//
// The protocol itself (numbers, receiver, records) is AndroidBridgeProtocol.h.
//
// Login runs as a chain: advertising initialisation (100·c + 1), game-centre initialisation
// (100·c + 2) and, on the Huawei and Xiaomi channels, platform login (100·c + 7), where c is
// PlatformMessage::GetPlatformId(). Without a channel the chain completes at once. This base
// adapter is silent about failures; the store variants (HwApkSdk, XmApkSdk, HonorApkSdk)
// report them.
//
// Everything here is main-thread only: the host's answers arrive between frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdSdk.h"
#include "framework/platform/AndroidBridgeProtocol.h"

namespace engine::android {
class HostActivity;
}

namespace ZEM::AdFrame {

class Android2UnitySignalHandle;

class AndroidApkSdk : public AdSdk, public AndroidBridgeProtocol {
public:
    using IntCallback = std::function<void(int)>;

    // The event numbers (EVENT_INITAD ... EVENT_OnInit), the receiver's name and the records
    // CallbackMessage and PlatformInfo come from AndroidBridgeProtocol.

    /// The receiver component on the hidden receiver object.
    engine::Ref<Android2UnitySignalHandle> m_CommonSDKHelper;

    // ---- class state ----
    struct State {
        /// Answer handler of the pending rewarded video.
        IntCallback AdVideoCallback;
        /// Answer handler of the pending game-centre initialisation.
        IntCallback GameCenterCallback;
        /// Raised with 1 when game-centre initialisation succeeded on a channel without a
        /// separate login (every channel but 3 and 5); the launch page listens.
        engine::Event<int> OnGameCenterResult;
        /// Answer handler of the pending advertising initialisation.
        IntCallback AdInitCallback;
        /// Answer handlers of platform login; every adapter's LoginCallbackRecevie joins at OnInit.
        engine::Event<int> LoginCallback;
        /// The receiver object, created once by the first OnInit.
        engine::Ref<engine::SceneObject> m_PlatformObject;
        /// The host's current activity, taken at OnInit; nullptr outside an Android host.
        engine::android::HostActivity* m_GameHelperJavaClass = nullptr;
    };
    static State state;
    static inline IntCallback& AdVideoCallback = state.AdVideoCallback;
    static inline IntCallback& GameCenterCallback = state.GameCenterCallback;
    static inline engine::Event<int>& OnGameCenterResult = state.OnGameCenterResult;
    static inline IntCallback& AdInitCallback = state.AdInitCallback;
    static inline engine::Event<int>& LoginCallback = state.LoginCallback;
    static inline engine::Ref<engine::SceneObject>& m_PlatformObject = state.m_PlatformObject;
    static inline engine::android::HostActivity*& m_GameHelperJavaClass = state.m_GameHelperJavaClass;

    // ---- class operations ----
    /// Sends one message to the host; dropped silently when there is no host.
    static void SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson);
    /// The host's platform information text, copied into PlatformMessage when it parses;
    /// "" (with an error in the log) when the host gives nothing or something unreadable.
    static std::string GetPlatformInfo();
    /// Asks the host's "vibrator" service to vibrate with a pattern (ms) and repeat index.
    static void VibratePattern(const std::vector<int64_t>& pattern, int repeat);
    /// `id` + 100·PlatformMessage::GetPlatformId().
    static int GetMessageId(int id);

    // ---- AdSdk overrides ----
    /// Base set-up, then the receiver object, the host, its platform information, and the
    /// parameter set as message 95. Called once by the ad manager.
    void OnInit(const AdParam& param) override;
    /// Starts the login chain (see the header comment).
    void Login() override;
    void CreateVideoAd() override {}
    /// Message 6 with SplashId; nothing is sent for an empty id.
    void ShowSplashAd() override;
    /// Plays RewardVideoId (message 5); `rewardSuccess` runs when the host answers code 1,
    /// at most once per request. Nothing is sent (and nothing granted) for an empty id.
    void Reward(std::function<void()> rewardSuccess) override;
    /// Message 3 with the banner unit; nothing is sent for an empty id.
    void ShowBannerAd() override;
    /// Message 10 on the vivo channel, 4 elsewhere, with the placement's unit (even empty).
    void ShowNativeAd(NativeType nativeType) override;
    /// Message 4 with the interstitial unit; nothing is sent for an empty id.
    void ShowInsertAd() override;
    /// The host's vibrator; without a host the device's own vibration and an error line.
    void Vibrate(int64_t milliseconds) override;

    // ---- virtual operations added after AdSdk's, in slot order ----
    /// Failure of a login step; silent here, reported by the store variants.
    virtual void AndroidAdInitFail() {}
    virtual void AndroidGameCenterInitFail() {}
    virtual void AndroidLoginFail() {}
    /// Login answer: code 1 the first time sets LoginSuccess and raises AdMgr::OnLoginSuccess.
    virtual void LoginCallbackRecevie(int resCode);

    // ---- host answers ----
    /// One host message as JSON text. Unreadable text is logged and dropped.
    void OnMessageFromPlatform2Unity(const std::string& strJson);
    /// Routes an answer by event number to its pending handler (handlers stay set, so a
    /// repeated answer reaches the same handler again).
    void HandlerCallBack(int eventId, const CallbackMessage& msg);

    // ---- steps of the login and reward flows ----
    void AdInit(const std::optional<std::string>& strJson, IntCallback callback);
    void GameCenterInit(const std::optional<std::string>& strJson, IntCallback callback);
    void GameCenterRes(int code);
    void AdVideoPlay(const std::string& str, IntCallback callback);

private:
    /// The host taken at OnInit, while it is still the installed one.
    static engine::android::HostActivity* Host();
    /// Runs `step` for a pending chain of this adapter; a late answer after it is gone is logged.
    IntCallback Guarded(void (AndroidApkSdk::*step)(int));
    /// One initialisation step: keeps `callback` in `slot` and asks the host (100·c + event),
    /// or answers 1 at once without a channel.
    static void Request(const char* what, IntCallback& slot, int event, const std::optional<std::string>& strJson,
                        IntCallback callback);
    void AdInitRes(int code);
    /// Sends the unit id, or logs `emptyWarning` and sends nothing when it is empty.
    static bool SendUnit(int iMsgId, const std::string& unitId, const char* emptyWarning);
};

}  // namespace ZEM::AdFrame
