#pragma once
// Base of the SDK adapters: the one place through which the ad manager reaches a platform's
// advertising and login service. It holds the unit ids of the active parameter set; its own
// operations only record and log a request, so a platform whose adapter adds nothing shows no
// advertisement and never reports a login. Adapters are components on the ad manager's
// object; exactly one exists, reachable as AdMgr::CurSdk.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "framework/ads/AdParam.h"

namespace ZEM::AdFrame {

class AdSdk : public engine::Component {
public:
    std::optional<AdParam> adParam;  ///< the set given to OnInit
    std::string appId;
    std::string SplashId;
    std::string BannerId;
    std::string OtherNativeId;  ///< for Other and Loop
    std::string PauseNativeId;
    std::string ResultNativeId;
    std::string RewardVideoId;
    std::string InsertId;
    bool m_loadRewardVideoAdSuccess = false;  ///< no adapter of this system sets it
    std::string curNativeId;                  ///< unit of the latest native request
    std::string curInsertId;                  ///< unit of the latest interstitial request
    std::string curBannerId;                  ///< unit of the latest banner request
    bool isPortrait = false;                  ///< the screen was taller than wide at OnInit
    bool LoginSuccess = false;                ///< set once by an adapter whose login succeeded

    struct State {
        /// Not read: the ad manager's loops use its own values of these names.
        float LoopNativeTime = 30.0f;
        float LoopBannerTime = 30.0f;
    };
    static State state;
    static inline float& LoopNativeTime = state.LoopNativeTime;
    static inline float& LoopBannerTime = state.LoopBannerTime;

    // ---- virtual operations, in slot order; the Android bridge adds more after these ----
    /// Keeps `param`, copies its unit ids, notes the orientation, then CreateVideoAd().
    /// Called once by the ad manager right after creating the adapter.
    virtual void OnInit(const AdParam& param);
    virtual void Login() {}
    virtual void LoginAgain() {}
    virtual void CreateVideoAd() {}
    /// Logs the request ("请求调用开屏广告 - 当前SplashID===" + id).
    virtual void ShowSplashAd();
    /// Logs the request; the base never calls `rewardSuccess` (an empty one is skipped).
    virtual void Reward(std::function<void()> rewardSuccess);
    virtual void ShowBannerAd();
    /// Chooses the unit for the placement (Result, Pause, else Other) and logs the request.
    virtual void ShowNativeAd(NativeType nativeType);
    virtual void ShowInsertAd();
    /// Vibrates for `milliseconds`; the base does nothing.
    virtual void Vibrate(int64_t milliseconds) { (void)milliseconds; }
};

}  // namespace ZEM::AdFrame
