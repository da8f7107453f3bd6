#include "framework/ads/AdSdk.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"

namespace ZEM::AdFrame {

float AdSdk::LoopNativeTime = 30.0f;
float AdSdk::LoopBannerTime = 30.0f;

namespace {
constexpr const char* kTag = "ZEM_Ad_Frame";
const engine::ProcessStateReset kReset{"AdSdk", [] {
                                           AdSdk::LoopNativeTime = 30.0f;
                                           AdSdk::LoopBannerTime = 30.0f;
                                       }};
}  // namespace

void AdSdk::OnInit(const AdParam& param) {
    adParam = param;
    appId = param.AppId;
    SplashId = param.SplashId;
    BannerId = param.BannerId;
    OtherNativeId = param.OtherNativeId;
    PauseNativeId = param.PauseNativeId;
    ResultNativeId = param.ResultNativeId;
    RewardVideoId = param.RewardVideoId;
    InsertId = param.InsertId;
    isPortrait = engine::Device::ScreenWidth() < engine::Device::ScreenHeight();
    CreateVideoAd();
}

void AdSdk::ShowSplashAd() { engine::Log::Info("请求调用开屏广告 - 当前SplashID===" + SplashId, kTag); }

void AdSdk::Reward(std::function<void()> rewardSuccess) {
    (void)rewardSuccess;
    engine::Log::Info("请求调用激励视频 - 当前RewardVideoId===" + RewardVideoId, kTag);
}

void AdSdk::ShowBannerAd() {
    curBannerId = BannerId;
    engine::Log::Info("请求调用Banner - 当前BannerId===" + curBannerId, kTag);
}

void AdSdk::ShowNativeAd(NativeType nativeType) {
    switch (nativeType) {
        case NativeType::Result:
            curNativeId = ResultNativeId;
            break;
        case NativeType::Pause:
            curNativeId = PauseNativeId;
            break;
        default:
            curNativeId = OtherNativeId;
            break;
    }
    engine::Log::Info("请求调用" + engine::ToText(nativeType) + "原生 - 当前NativeId===" + curNativeId, kTag);
}

void AdSdk::ShowInsertAd() {
    curInsertId = InsertId;
    engine::Log::Info("请求调用插屏 - 当前InsertId===" + curInsertId, kTag);
}

}  // namespace ZEM::AdFrame
