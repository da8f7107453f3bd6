/*
 * Builds the advertisement system once, then routes requests through it. OnInit fills the shared
 * state in a fixed order: parameter set, adapter, policy, then telemetry for bought traffic.
 * Banner and native requests need both CurLimit and CurSdk, rewarded, interstitial and splash
 * requests only CurSdk; without them nothing is shown. The loops are ordinary requests that
 * schedule themselves again, so each round asks the policy afresh.
 */
#include "framework/ads/AdMgr.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/json/DataAsset.h"
#include "engine/prefs/Settings.h"
#include "framework/adlimit/AdLimitTable.h"
#include "framework/ads/AdLog.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/ads/GameBehaviorMgr.h"

namespace ZEM::AdFrame {

AdMgr::State AdMgr::state;

namespace {

const engine::ClassStateReset kReset{"AdMgr", AdMgr::state};

}  // namespace

AdMgr* AdMgr::Instance() {
    if (!instance) {
        std::lock_guard lock(lockObj);
        if (!instance) {
            AdMgr* manager = engine::FindObjectOfType<AdMgr>();
            // AddComponent already runs OnInit through OnCreate, inside the lock; the recursive
            // mutex lets that code call Instance() on the same thread. The OnInit call below then
            // returns early if initialisation finished.
            if (!manager) manager = &engine::SceneObject::Create("AdMgr").AddComponent<AdMgr>();
            engine::KeepAcrossSceneLoads(manager->Owner());
            manager->OnInit();
            if (!instance) {
                // Initialisation ran once already and its manager has been destroyed since:
                // this one takes its place so callers keep a live manager, but the adapter and
                // policy went with the old one.
                AdLog::Warning("AdMgr: the initialised manager was destroyed; " + manager->Owner().Name() +
                               " takes its place without an adapter or policy");
                instance = manager;
            }
        }
    }
    return instance.Get();
}

AdParam* AdMgr::GetStaticAdParam() {
    // A failed load leaves s_adParamSO empty, so the next call tries again.
    if (!s_adParamSO) s_adParamSO = engine::DataAssets::Load<AdParamScriptObject>("广告参数SO");
    if (!s_adParamSO) {
        AdLog::Error("广告参数SO没找到");
        return nullptr;
    }
    return s_adParamSO->GetAdParam();
}

void AdMgr::OnInit() {
    // 1-3: once per process, one manager.
    if (hasInit) return;
    // Reached only while no initialisation has finished, for example after one that found no
    // parameter set. The later manager gives way with its whole object.
    if (instance && instance.Get() != this) {
        engine::Destroy(Owner());
        return;
    }
    instance = this;
    engine::KeepAcrossSceneLoads(Owner());

    // 4-6: the parameter set, the special dates, the build's platform and rule.
    AdParam* param = GetStaticAdParam();
    if (!param) {
        AdLog::Error("广告参数SO没找到==无法初始化广告参数");
        return;
    }
    if (!selectedDatesSO) selectedDatesSO = engine::DataAssets::Load<SelectedDatesScriptObject>("特殊屏蔽SO");
    Platform = param->platform;
    AdLimitType = param->AdLimitType;
    AdLog::Info(
        "==获取广告参数，当前广告参数==>" + param->projectName + "==当前平台==>" + engine::ToText(Platform));

    // 7: the adapter (none for an Android build whose host adapters are not registered).
    AdSdk* sdk = AdSdkTable::Create(Platform, Owner());
    // Set before the adapter's OnInit, so code running inside it can already reach CurSdk.
    CurSdk = sdk;
    if (sdk) sdk->OnInit(*param);

    // 8-9: the policy, unless the build set one already.
    if (!CurLimit) CurLimit = &AdLimitTable::Create(AdLimitType, Owner());
    CurLimit->OnInit(*param, selectedDatesSO);

    // 10-11: telemetry for bought traffic.
    CurPackType = param->PackType;
    if (CurPackType == PackType::BoughtTraffic) {
        // The policies that treat bought users apart ask the telemetry's verdict.
        auto& telemetry = Owner().AddComponent<GameBehaviorMgr>();
        // Holding a Ref rather than a pointer makes the answer false once the telemetry component
        // is gone.
        AdLimit::buyUserFlag = [t = engine::Ref<GameBehaviorMgr>(&telemetry)] { return t && t->IsBuyUser; };
    }
    // Set last: the return for a missing parameter set skips it, so a later OnInit goes through
    // the steps again.
    hasInit = true;
}

std::string AdMgr::GetAppName() {
    AdParam* param = GetStaticAdParam();
    return param ? param->projectName : std::string();
}

// Without a stored value the default 1 means on; a stored value other than 1 means off.
void AdMgr::LoadData() { VirbeToggleIsOn = engine::Settings::GetInt(VirbeToggleKey, 1) == 1; }

void AdMgr::ShowBanner() {
    // The policy is asked before the adapter is checked, so a policy that notes the time of its
    // queries does so even when CurSdk is empty.
    if (CurLimit && CurLimit->CanShowBanner() && CurSdk) CurSdk->ShowBannerAd();
}

void AdMgr::ShowNative(NativeType nativeType, bool hasEyeTip) {
    (void)hasEyeTip;
    AdLog::Info(engine::Format("{0} Native ", nativeType));
    if (!CurLimit) return;
    bool allowed = false;
    switch (nativeType) {
        // Both placements share one gate and so any interval it keeps: under VekAdLimitSpecial1 a
        // pause query that passes at 100 s blocks a result native until 190 s.
        case NativeType::Pause:
        case NativeType::Result:
            allowed = CurLimit->CanShowPauseAndResultNative();
            break;
        case NativeType::Loop:
            allowed = CurLimit->CanShowLoopNative();
            break;
        case NativeType::Other:
            allowed = Platform != AdFrame::Platform::HuaweiRpkTest && CurLimit->CanShowOtherNative();
            break;
    }
    if (allowed && CurSdk) CurSdk->ShowNativeAd(nativeType);
}

void AdMgr::ShowReward(std::function<void()> rewardSuccess) {
    // Without an adapter the callback is dropped and never runs.
    if (CurSdk) CurSdk->Reward(std::move(rewardSuccess));
}

void AdMgr::ShowInsert() {
    if (CurSdk) CurSdk->ShowInsertAd();
}

void AdMgr::ShowSplash() {
    if (CurSdk) CurSdk->ShowSplashAd();
}

void AdMgr::Vibrate(int64_t milliseconds) {
    if (VirbeToggleIsOn && CurSdk) CurSdk->Vibrate(milliseconds);
}

bool AdMgr::CanShowTreasure() { return CurLimit ? CurLimit->CanShowTreasure() : false; }

// The next round is scheduled even when the policy refused this one. LoopBannerTime is read anew
// each round, so a change counts from the next scheduling.
void AdMgr::LoopBanner() {
    ShowBanner();
    HasLoopBanner = true;
    CallLater("LoopBanner", LoopBannerTime);
}

// Removing the pending call is what ends the loop; the flag only records it. A banner already on
// screen is not closed here.
void AdMgr::CancelLoopBanner() {
    HasLoopBanner = false;
    CancelCalls("LoopBanner");
    AdLog::Info("CancelLoopBanner");
}

void AdMgr::LoopNative() {
    ShowNative(NativeType::Loop, false);
    HasLoopNative = true;
    CallLater("LoopNative", LoopNativeTime);
}

void AdMgr::CancelLoopNative() {
    HasLoopNative = false;
    CancelCalls("LoopNative");
    AdLog::Info("CancelLoopNative");
}

}  // namespace ZEM::AdFrame
