/*
 * Decides once, at start, whether the button stays, then links it to the shared subscription
 * window. A click fills and opens that window, and the window's static event brings the outcome
 * back to CheckCallBack, so the two meet only through the window's class state.
 */
#include "framework/platform/FeedSubBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/platform/FeedSubWnd.h"
#include "framework/platform/MiniGamePlatform.h"
#include "framework/ui/Toast.h"

namespace ZEM {

using AdFrame::Platform;

void FeedSubBtn::OnStart() {
    if (!engine::Settings::HasKey(feedSubKey)) engine::Settings::SetInt(feedSubKey, 0);
    AdFrame::AdParam* param = ParamsFor(*this);
    const bool visible = param && PlatformIsOneOf({Platform::TT, Platform::Blibli}) && !param->CustomFeedIds.empty() &&
                         engine::Settings::GetInt(feedSubKey, 0) < 1;
    // Leaving here skips both registrations, so a hidden button neither opens the window nor hears
    // its event.
    if (!visible) {
        Owner().SetActive(false);
        return;
    }
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(*this, [] {
            FeedSubWnd* wnd = FeedSubWnd::Instance();
            if (!wnd) return;
            wnd->SetDescText("在首页推荐频道中展示游戏,可直接继续游戏!");
            wnd->SetSubText("游戏订阅");
            // The window starts hidden: the button that fills it opens it too.
            wnd->Show();
        });
    // The event is class state and outlives this button, so OnDestroy has to remove the same
    // handler.
    FeedSubWnd::FeedSubWndCallBack.Add(this, &FeedSubBtn::CheckCallBack);
}

void FeedSubBtn::OnDestroy() { FeedSubWnd::FeedSubWndCallBack.Remove(this, &FeedSubBtn::CheckCallBack); }

void FeedSubBtn::CheckCallBack(int code) {
    if (code != 1) return;
    Owner().SetActive(false);
    Toast::MakeToast(ToastObj("游戏订阅成功, 奖励发放", ToastPos::CENTER, ToastLength::LENGTH_SHORT));
}

}  // namespace ZEM
