/*
 * Runs the sidebar guide window: Show fills in the game's name and opens it, and confirm raises
 * the shared reward event that other components subscribe to.
 */
#include "framework/platform/TTSliderWnd.h"

#include "engine/base/ProcessState.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/RuntimeHook.h"
#include "framework/platform/SingleWindow.h"

namespace ZEM {

using engine::minigame::HostValue;

TTSliderWnd::State TTSliderWnd::state;
const engine::ClassStateReset kReset{"TTSliderWnd", TTSliderWnd::state};

TTSliderWnd* TTSliderWnd::Instance() { return SingleWindow(instance, instanceLock, "UI/Wnd/TTSliderWnd"); }

void TTSliderWnd::Show() {
    std::string name = AdFrame::AdMgr::Instance()->GetAppName();
    if (appName) appName->SetText(name);
    if (appName1) appName1->SetText(name);
    Owner().SetActive(true);
}

void TTSliderWnd::OnStart() {
    if (confirmBtnText) confirmBtnText->SetText("进入侧边栏");
    if (closeBtn) closeBtn->onClick.AddListener(*this, [this] { Owner().SetActive(false); });
    if (confirmBtn)
        confirmBtn->onClick.AddListener(*this, [this] {
            // Until sideIn is set, confirm does nothing: no reward is raised and the window stays
            // open.
            if (!sideIn) return;
            TTSliderReward.Invoke();
            Owner().SetActive(false);
            if (guiderPanel) guiderPanel->SetActive(false);
        });
}

void TTSliderWnd::NavigateToScene() {
    // No answer handler is passed, so the outcome goes unnoticed here and sideIn is left
    // unchanged.
    CallRuntime(*this, "navigateToScene", HostValue::Object().Set("scene", HostValue::String("sidebar")));
}

}  // namespace ZEM
