/*
 * Gives the adapters their common groundwork. OnInit must run before any request, because the
 * requests read the ids it copies; until then those ids are empty. Banner, native and interstitial
 * requests also store the chosen id in a cur... member, which keeps its value until the next
 * request of that kind.
 */
#include "framework/ads/AdSdk.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Device.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

AdSdk::State AdSdk::state;

namespace {
const engine::ClassStateReset kReset{"AdSdk", AdSdk::state};
}  // namespace

void AdSdk::OnInit(const AdParam& param) {
    // A full copy: later edits to the asset's set do not reach the adapter.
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
    // Comes last so that an override finds the ids and the orientation already in place.
    CreateVideoAd();
}

void AdSdk::ShowSplashAd() { AdLog::Info("请求调用开屏广告 - 当前SplashID===" + SplashId); }

void AdSdk::Reward(std::function<void()> rewardSuccess) {
    (void)rewardSuccess;
    AdLog::Info("请求调用激励视频 - 当前RewardVideoId===" + RewardVideoId);
}

void AdSdk::ShowBannerAd() {
    curBannerId = BannerId;
    AdLog::Info("请求调用Banner - 当前BannerId===" + curBannerId);
}

void AdSdk::ShowNativeAd(NativeType nativeType) {
    switch (nativeType) {
        case NativeType::Result:
            curNativeId = ResultNativeId;
            break;
        case NativeType::Pause:
            curNativeId = PauseNativeId;
            break;
        // Loop lands here too, so a Loop request logs and stores OtherNativeId.
        default:
            curNativeId = OtherNativeId;
            break;
    }
    AdLog::Info("请求调用" + engine::ToText(nativeType) + "原生 - 当前NativeId===" + curNativeId);
}

void AdSdk::ShowInsertAd() {
    curInsertId = InsertId;
    AdLog::Info("请求调用插屏 - 当前InsertId===" + curInsertId);
}

}  // namespace ZEM::AdFrame
