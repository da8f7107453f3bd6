#pragma once
// The single entry point through which the game asks for advertisements. At its
// initialisation it reads the active parameter set of "广告参数SO", adds the SDK adapter of the
// build's platform (AdSdkTable) and the ad-limit policy of its blocking rule (AdLimitTable) to
// its own object, and from then on passes every banner and native request through the policy
// before the adapter. It runs the loop banner and loop native as delayed calls by name on the
// game clock, carries the login events the launch page waits for, and the advertisement
// lifecycle events.
//
// One manager per process, on an object that survives scene loads; reach it with Instance().
// Main thread only (the lock only guards the find-or-create of Instance()).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/adlimit/AdLimit.h"
#include "framework/adlimit/SelectedDatesScriptObject.h"
#include "framework/ads/AdParam.h"
#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class AdMgr : public engine::Component {
public:
    AdFrame::Platform Platform = AdFrame::Platform::VivoApk;     ///< the build's, set at initialisation
    std::shared_ptr<SelectedDatesScriptObject> selectedDatesSO;  ///< set in the scene, or loaded

    // ---- class state: one struct, reset as a whole by the process-state registry ----
    struct State {
        engine::Ref<AdMgr> instance;
        engine::Ref<AdSdk> CurSdk;
        /// The policy in use. A build may set one before the manager initialises; it is kept.
        engine::Ref<AdLimit> CurLimit;
        AdFrame::PackType CurPackType = AdFrame::PackType::Normal;
        AdFrame::AdLimitType AdLimitType = AdFrame::AdLimitType::Normal;
        float LoopNativeTime = 30.0f;  ///< seconds between two loop-native requests
        float LoopBannerTime = 30.0f;  ///< seconds between two loop-banner requests
        /// Raised by adapters when platform login succeeds / when initialisation or login fails.
        engine::Event<> OnLoginSuccess;
        engine::Event<> OnLoginFail;
        // Lifecycle events: subscribe with Add, leave with Remove; raised by the Invoke... calls.
        engine::Event<> OnLevelComplete;
        engine::Event<> OnBannerShow;
        engine::Event<> OnBannerError;
        engine::Event<> OnBannerClose;
        engine::Event<> OnBannerClick;
        engine::Event<> OnNativeShow;
        engine::Event<> OnNativeError;
        engine::Event<> OnNativeClose;
        engine::Event<> OnNativeClick;
        engine::Event<> OnRewardShow;
        engine::Event<> OnRewardError;
        engine::Event<> OnRewardClose;
        engine::Event<> OnRewardClick;
        engine::Event<> OnRewardFinish;
        bool HasLoopBanner = false;
        bool HasLoopNative = false;
        std::shared_ptr<AdParamScriptObject> s_adParamSO;
        bool VirbeToggleIsOn = true;
        bool hasInit = false;
    };
    static State state;
    static inline engine::Ref<AdMgr>& instance = state.instance;
    static inline engine::Ref<AdSdk>& CurSdk = state.CurSdk;
    static inline engine::Ref<AdLimit>& CurLimit = state.CurLimit;
    static inline AdFrame::PackType& CurPackType = state.CurPackType;
    static inline AdFrame::AdLimitType& AdLimitType = state.AdLimitType;
    static inline float& LoopNativeTime = state.LoopNativeTime;
    static inline float& LoopBannerTime = state.LoopBannerTime;
    static inline engine::Event<>& OnLoginSuccess = state.OnLoginSuccess;
    static inline engine::Event<>& OnLoginFail = state.OnLoginFail;
    static inline engine::Event<>& OnLevelComplete = state.OnLevelComplete;
    static inline engine::Event<>& OnBannerShow = state.OnBannerShow;
    static inline engine::Event<>& OnBannerError = state.OnBannerError;
    static inline engine::Event<>& OnBannerClose = state.OnBannerClose;
    static inline engine::Event<>& OnBannerClick = state.OnBannerClick;
    static inline engine::Event<>& OnNativeShow = state.OnNativeShow;
    static inline engine::Event<>& OnNativeError = state.OnNativeError;
    static inline engine::Event<>& OnNativeClose = state.OnNativeClose;
    static inline engine::Event<>& OnNativeClick = state.OnNativeClick;
    static inline engine::Event<>& OnRewardShow = state.OnRewardShow;
    static inline engine::Event<>& OnRewardError = state.OnRewardError;
    static inline engine::Event<>& OnRewardClose = state.OnRewardClose;
    static inline engine::Event<>& OnRewardClick = state.OnRewardClick;
    static inline engine::Event<>& OnRewardFinish = state.OnRewardFinish;
    static inline bool& HasLoopBanner = state.HasLoopBanner;
    static inline bool& HasLoopNative = state.HasLoopNative;
    static inline std::shared_ptr<AdParamScriptObject>& s_adParamSO = state.s_adParamSO;
    static inline bool& VirbeToggleIsOn = state.VirbeToggleIsOn;
    static inline bool& hasInit = state.hasInit;
    /// Guards the find-or-create of Instance(); not state, so no reset touches it.
    static inline std::recursive_mutex lockObj;
    static constexpr const char* VirbeToggleKey = "VibrateToggleState";

    /// The registered manager: if there is none, the first AdMgr of the loaded scenes or a new
    /// object "AdMgr" with one, kept across scene loads and initialised.
    static AdMgr* Instance();
    /// The active parameter set, loading "广告参数SO" on first use; nullptr (logged
    /// "广告参数SO没找到" when the asset is missing or malformed) when there is none.
    static AdParam* GetStaticAdParam();

    static void InvokeOnLevelComplete() { Raise(OnLevelComplete); }
    static void InvokeOnBannerShow() { Raise(OnBannerShow); }
    static void InvokeOnBannerError() { Raise(OnBannerError); }
    static void InvokeOnBannerClose() { Raise(OnBannerClose); }
    static void InvokeOnBannerClick() { Raise(OnBannerClick); }
    static void InvokeOnNativeShow() { Raise(OnNativeShow); }
    static void InvokeOnNativeError() { Raise(OnNativeError); }
    static void InvokeOnNativeClose() { Raise(OnNativeClose); }
    static void InvokeOnNativeClick() { Raise(OnNativeClick); }
    static void InvokeOnRewardShow() { Raise(OnRewardShow); }
    static void InvokeOnRewardError() { Raise(OnRewardError); }
    static void InvokeOnRewardClose() { Raise(OnRewardClose); }
    static void InvokeOnRewardClick() { Raise(OnRewardClick); }
    static void InvokeOnRewardFinish() { Raise(OnRewardFinish); }

    /// Adding the component initialises it at once.
    void OnCreate() override { OnInit(); }

    // ---- virtual operations, in slot order ----
    /// Initialisation (once per process; see AdMgr.cpp for the steps).
    virtual void OnInit();
    /// projectName of the active set, "" when there is none.
    virtual std::string GetAppName();
    /// Reads the vibration switch from the settings store.
    virtual void LoadData();
    /// Login goes to the adapter directly (CurSdk->Login()).
    virtual void Login() {}
    virtual void CreateVideoAd() {}

    // ---- requests ----
    /// A banner, if the policy allows one now.
    void ShowBanner();
    /// A native ad of the placement, if its gate allows: Pause and Result ask
    /// CanShowPauseAndResultNative, Loop CanShowLoopNative, Other CanShowOtherNative (never
    /// asked on HuaweiRpkTest, which shows no Other native). `hasEyeTip` has no effect.
    void ShowNative(NativeType nativeType, bool hasEyeTip);
    /// A rewarded video, without a gate; whether `rewardSuccess` runs is the adapter's.
    void ShowReward(std::function<void()> rewardSuccess);
    void ShowInsert();
    void ShowSplash();
    /// Vibrates for `milliseconds` while the vibration switch is on.
    void Vibrate(int64_t milliseconds);
    /// The policy's treasure answer; false before initialisation.
    bool CanShowTreasure();
    /// A banner now and again every LoopBannerTime seconds of game time until cancelled.
    void LoopBanner();
    void CancelLoopBanner();
    /// A loop native now and again every LoopNativeTime seconds until cancelled.
    void LoopNative();
    void CancelLoopNative();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("LoopBanner", &AdMgr::LoopBanner);
        t.Add("LoopNative", &AdMgr::LoopNative);
    }

private:
    static void Raise(const engine::Event<>& e) {
        if (e.HasSubscribers()) e.Invoke();
    }
};

}  // namespace ZEM::AdFrame
