/*
 * Requests a banner from the current adapter at each enabling until the manager's banner event
 * sets the shared flag. The subscription lasts from OnStart to OnDestroy, and a banner requested
 * elsewhere can set the flag too.
 */
#include "framework/ads/TestBannerAdOnEnable.h"

#include "engine/base/ProcessState.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

TestBannerAdOnEnable::State TestBannerAdOnEnable::state;

namespace {

const engine::ClassStateReset kReset{"TestBannerAdOnEnable", TestBannerAdOnEnable::state};

}  // namespace

void TestBannerAdOnEnable::OnStart() { AdMgr::OnBannerShow.Add(this, &TestBannerAdOnEnable::BannerShown); }

void TestBannerAdOnEnable::OnDestroy() { AdMgr::OnBannerShow.Remove(this, &TestBannerAdOnEnable::BannerShown); }

void TestBannerAdOnEnable::BannerShown() { hasShow = true; }

void TestBannerAdOnEnable::OnEnable() {
    if (hasShow) return;
    AdMgr* ads = AdMgr::Instance();
    if (!ads || (ads->Platform != Platform::HuaweiApkTest && ads->Platform != Platform::HuaweiRpkTest)) return;
    // hasShow is not set here: a request that brings no banner leaves the next enabling free to
    // try again.
    if (AdMgr::CurSdk) AdMgr::CurSdk->ShowBannerAd();
}

}  // namespace ZEM::AdFrame
