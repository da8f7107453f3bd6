/*
 * Runs a single shared window whose caption and confirm action both depend on the static flag
 * sideIn. Callers fetch it through Instance, set the texts and then call Show. A confirmed reward
 * leaves through the static event, which listeners join without holding the window.
 */
#include "framework/platform/FeedSubWnd.h"

#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/RuntimeHook.h"
#include "framework/platform/SingleWindow.h"

namespace ZEM {

using engine::minigame::HostValue;

FeedSubWnd::State FeedSubWnd::state;
// Must stay below the definition of state, which is then constructed before it is passed here.
const engine::ClassStateReset kReset{"FeedSubWnd", FeedSubWnd::state};

FeedSubWnd* FeedSubWnd::Instance() { return SingleWindow(instance, instanceLock, "UI/Wnd/FeedSubWnd"); }

void FeedSubWnd::Show() {
    if (appName) appName->SetText(AdFrame::AdMgr::Instance()->GetAppName());
    Owner().SetActive(true);
}

void FeedSubWnd::SetSubText(const std::string& text) {
    if (subText) subText->SetText(text);
}

void FeedSubWnd::SetDescText(const std::string& text) {
    if (descText) descText->SetText(text);
}

// The caption is a snapshot: if sideIn changes after OnStart, this has to be called again.
void FeedSubWnd::RefreshUI() {
    if (confirmBtnText) confirmBtnText->SetText(sideIn ? "领取奖励" : "去订阅");
}

void FeedSubWnd::OnStart() {
    if (closeBtn) closeBtn->onClick.AddListener(*this, [this] { Owner().SetActive(false); });
    RefreshUI();
    if (confirmBtn)
        confirmBtn->onClick.AddListener(*this, [this] {
            if (!sideIn) return;
            // Listeners run while the window is still active.
            FeedSubWndCallBack.Invoke(1);
            Owner().SetActive(false);
        });
}

void FeedSubWnd::NavigateToScene() {
    CallRuntime(*this, "navigateToScene", HostValue::Object().Set("scene", HostValue::String("feed")));
}

}  // namespace ZEM
