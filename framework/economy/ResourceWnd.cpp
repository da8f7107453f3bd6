/*
 * Keeps a gold balance on a label and offers a video for more. Creation reads the stored balance
 * and draws it, start-up binds the button, and SetGoldNum takes later balances to the label. The
 * offer never touches goldNum itself: a paid-out video credits PlayerData.
 */
#include "framework/economy/ResourceWnd.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDMgr.h"
#include "racingkit/economy/PlayerData.h"

namespace ZEM {

ResourceWnd::State ResourceWnd::state;

namespace {
const engine::ClassStateReset kReset{"ResourceWnd", ResourceWnd::state};
}  // namespace

void ResourceWnd::OnCreate() {
    instance = this;
    goldNum = engine::Settings::GetInt(racingkit::PlayerData::kCurrencyKey, 0);
    RefreshResourceWnd();
}

void ResourceWnd::OnStart() {
    if (addCionBtn) addCionBtn->onClick.AddListener(*this, [this] { AddCionButtonOnclick(); });
}

void ResourceWnd::SetGoldNum(int value) {
    engine::Log::Info("刷新UI" + engine::ToText(value));
    if (value < 0) {
        goldNum = 0;
        engine::Log::Warning(engine::Format("金币数量不能少于{0}", 0));
    } else {
        goldNum = value;
    }
    RefreshResourceWnd();
}

void ResourceWnd::RefreshResourceWnd() {
    if (!goldText) {
        engine::Log::Warning("金币Text为空");
        return;
    }
    goldText->SetText(engine::ToText(goldNum));
}

void ResourceWnd::AddCionButtonOnclick() {
    HUDMessage offer;
    offer.Title = "观看视频";
    // This text and the one shown after the video spell out 1000, so both must change together
    // with kVideoGold, the amount credited.
    offer.Content = "观看视频获得1000金币";
    offer.BtnShow = true;
    offer.ConfirmText = "获得金币";
    // Captures nothing of this display, so neither the confirmation nor a late payout depends on
    // it still existing.
    offer.ConfirmAction = [] {
        AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance();
        if (!ads) return;
        ads->ShowReward([] {
            racingkit::PlayerData::AddCurrency(kVideoGold);
            HUDMgr::ShowHUD(HUDMessage("恭喜", "获得1000金币"));
        });
    };
    HUDMgr::ShowHUD(offer);
}

}  // namespace ZEM
