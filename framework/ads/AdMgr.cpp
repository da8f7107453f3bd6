#include "framework/ads/AdMgr.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/base/TextForm.h"
#include "engine/json/DataAsset.h"
#include "engine/prefs/Settings.h"
#include "framework/adlimit/AdLimitTable.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/ads/GameBehaviorMgr.h"

namespace ZEM::AdFrame {

namespace {
constexpr const char* kTag = "ZEM_Ad_Frame";
}

engine::Ref<AdMgr> AdMgr::instance;
std::recursive_mutex AdMgr::lockObj;
engine::Ref<AdSdk> AdMgr::CurSdk;
engine::Ref<AdLimit> AdMgr::CurLimit;
PackType AdMgr::CurPackType = PackType::Normal;
AdLimitType AdMgr::AdLimitType = AdFrame::AdLimitType::Normal;
float AdMgr::LoopNativeTime = 30.0f;
float AdMgr::LoopBannerTime = 30.0f;
engine::Event<> AdMgr::OnLoginSuccess;
engine::Event<> AdMgr::OnLoginFail;
engine::Event<> AdMgr::OnLevelComplete;
engine::Event<> AdMgr::OnBannerShow;
engine::Event<> AdMgr::OnBannerError;
engine::Event<> AdMgr::OnBannerClose;
engine::Event<> AdMgr::OnBannerClick;
engine::Event<> AdMgr::OnNativeShow;
engine::Event<> AdMgr::OnNativeError;
engine::Event<> AdMgr::OnNativeClose;
engine::Event<> AdMgr::OnNativeClick;
engine::Event<> AdMgr::OnRewardShow;
engine::Event<> AdMgr::OnRewardError;
engine::Event<> AdMgr::OnRewardClose;
engine::Event<> AdMgr::OnRewardClick;
engine::Event<> AdMgr::OnRewardFinish;
bool AdMgr::HasLoopBanner = false;
bool AdMgr::HasLoopNative = false;
std::shared_ptr<AdParamScriptObject> AdMgr::s_adParamSO;
bool AdMgr::VirbeToggleIsOn = true;
bool AdMgr::hasInit = false;

namespace {
const engine::ProcessStateReset kReset{
    "AdMgr", [] {
        AdMgr::instance = nullptr;
        AdMgr::CurSdk = nullptr;
        AdMgr::CurLimit = nullptr;
        AdMgr::CurPackType = PackType::Normal;
        AdMgr::AdLimitType = AdLimitType::Normal;
        AdMgr::LoopNativeTime = 30.0f;
        AdMgr::LoopBannerTime = 30.0f;
        for (engine::Event<>* e :
             {&AdMgr::OnLoginSuccess, &AdMgr::OnLoginFail, &AdMgr::OnLevelComplete, &AdMgr::OnBannerShow,
              &AdMgr::OnBannerError, &AdMgr::OnBannerClose, &AdMgr::OnBannerClick, &AdMgr::OnNativeShow,
              &AdMgr::OnNativeError, &AdMgr::OnNativeClose, &AdMgr::OnNativeClick, &AdMgr::OnRewardShow,
              &AdMgr::OnRewardError, &AdMgr::OnRewardClose, &AdMgr::OnRewardClick, &AdMgr::OnRewardFinish})
            e->Clear();
        AdMgr::HasLoopBanner = false;
        AdMgr::HasLoopNative = false;
        AdMgr::s_adParamSO.reset();
        AdMgr::VirbeToggleIsOn = true;
        AdMgr::hasInit = false;
    }};
}  // namespace

AdMgr* AdMgr::Instance() {
    if (!instance) {
        std::lock_guard lock(lockObj);
        if (!instance) {
            AdMgr* manager = engine::FindObjectOfType<AdMgr>();
            if (!manager) manager = &engine::SceneObject::Create("AdMgr").AddComponent<AdMgr>();
            engine::KeepAcrossSceneLoads(manager->Owner());
            manager->OnInit();
            if (!instance) {
                // Initialisation ran once already and its manager has been destroyed since:
                // this one takes its place so callers keep a live manager, but the adapter and
                // policy went with the old one.
                engine::Log::Warning("AdMgr: the initialised manager was destroyed; " + manager->Owner().Name() +
                                         " takes its place without an adapter or policy",
                                     kTag);
                instance = manager;
            }
        }
    }
    return instance.Get();
}

AdParam* AdMgr::GetStaticAdParam() {
    if (!s_adParamSO) s_adParamSO = engine::DataAssets::Load<AdParamScriptObject>("广告参数SO");
    if (!s_adParamSO) {
        engine::Log::Error("广告参数SO没找到", kTag);
        return nullptr;
    }
    return s_adParamSO->GetAdParam();
}

void AdMgr::OnInit() {
    // 1-3: once per process, one manager.
    if (hasInit) return;
    if (instance && instance.Get() != this) {
        engine::Destroy(Owner());
        return;
    }
    instance = this;
    engine::KeepAcrossSceneLoads(Owner());

    // 4-6: the parameter set, the special dates, the build's platform and rule.
    AdParam* param = GetStaticAdParam();
    if (!param) {
        engine::Log::Error("广告参数SO没找到==无法初始化广告参数", kTag);
        return;
    }
    if (!selectedDatesSO) selectedDatesSO = engine::DataAssets::Load<SelectedDatesScriptObject>("特殊屏蔽SO");
    Platform = param->platform;
    AdLimitType = param->AdLimitType;
    engine::Log::Info(
        "==获取广告参数，当前广告参数==>" + param->projectName + "==当前平台==>" + engine::ToText(Platform), kTag);

    // 7: the adapter (none for an Android build whose host adapters are not registered).
    AdSdk* sdk = AdSdkTable::Create(Platform, Owner());
    CurSdk = sdk;
    if (sdk) sdk->OnInit(*param);

    // 8-9: the policy, unless the build set one already.
    if (!CurLimit) CurLimit = &AdLimitTable::Create(AdLimitType, Owner());
    CurLimit->OnInit(*param, selectedDatesSO);

    // 10-11: telemetry for bought traffic.
    CurPackType = param->PackType;
    if (CurPackType == PackType::BoughtTraffic) Owner().AddComponent<GameBehaviorMgr>();
    hasInit = true;
}

std::string AdMgr::GetAppName() {
    AdParam* param = GetStaticAdParam();
    return param ? param->projectName : std::string();
}

void AdMgr::LoadData() { VirbeToggleIsOn = engine::Settings::GetInt(VirbeToggleKey, 1) == 1; }

void AdMgr::ShowBanner() {
    if (CurLimit && CurLimit->CanShowBanner() && CurSdk) CurSdk->ShowBannerAd();
}

void AdMgr::ShowNative(NativeType nativeType, bool hasEyeTip) {
    (void)hasEyeTip;
    engine::Log::Info(engine::Format("{0} {1} Native ", kTag, nativeType), kTag);
    if (!CurLimit) return;
    bool allowed = false;
    switch (nativeType) {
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

void AdMgr::LoopBanner() {
    ShowBanner();
    HasLoopBanner = true;
    CallLater("LoopBanner", LoopBannerTime);
}

void AdMgr::CancelLoopBanner() {
    HasLoopBanner = false;
    CancelCalls("LoopBanner");
    engine::Log::Info("CancelLoopBanner", kTag);
}

void AdMgr::LoopNative() {
    ShowNative(NativeType::Loop, false);
    HasLoopNative = true;
    CallLater("LoopNative", LoopNativeTime);
}

void AdMgr::CancelLoopNative() {
    HasLoopNative = false;
    CancelCalls("LoopNative");
    engine::Log::Info("CancelLoopNative", kTag);
}

}  // namespace ZEM::AdFrame
