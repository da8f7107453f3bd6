/*
 * Fills the consent window from the active ad parameter set and switches it between its two modes.
 * OnCreate copies the texts and fits the layout; OnStart relies on those copies when it writes the
 * label and wires the buttons. Show only toggles which objects are active, so switching modes
 * never touches the text.
 */
#include "framework/platform/PrivacyWnd.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/base/Strings.h"
#include "engine/json/DataAsset.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Canvas.h"
#include "framework/platform/SingleWindow.h"

namespace ZEM {

using engine::Log;

PrivacyWnd::State PrivacyWnd::state;
const engine::ClassStateReset kReset{"PrivacyWnd", PrivacyWnd::state};

PrivacyWnd* PrivacyWnd::Instance() { return SingleWindow(instance, instanceLock, "UI/Wnd/PrivacyWnd"); }

void PrivacyWnd::OnCreate() {
    // An asset assigned beforehand is kept. If none can be had, set-up ends here, before the
    // rectangle and the scaler are looked up.
    if (!startAllData) startAllData = engine::DataAssets::Load<AdFrame::AdParamScriptObject>("广告参数SO");
    if (!startAllData) {
        Log::Error("广告参数SO没找到", Owner().Name());
        return;
    }
    if (AdFrame::AdParam* param = startAllData->GetAdParam()) {
        YSCompany = param->YSCompany;
        usingTextArea = param->usingTextArea;
        YSCompanyTextArea = param->YSCompanyTextArea;
    } else {
        Log::Error("广告参数SO没找到", Owner().Name());
        return;
    }
    panelRect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = Owner().GetComponentInParent<engine::Canvas>();
    canvasScaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    AdjustPanelSize();
}

void PrivacyWnd::AdjustPanelSize() {
    // Portrait needs a strictly taller screen: 720x1280 is portrait, while a square 1000x1000
    // takes the landscape values, as does a window without panelRect.
    bool portrait = panelRect && engine::Device::ScreenHeight() > engine::Device::ScreenWidth();
    if (panelRect) panelRect->SetSizeDelta(portrait ? portraitSize : landscapeSize);
    if (canvasScaler)
        canvasScaler->SetReferenceResolution(portrait ? engine::Vector2{720.0f, 1280.0f}
                                                      : engine::Vector2{1280.0f, 720.0f});
    if (scollViewRect)
        scollViewRect->SetSizeDelta(portrait ? engine::Vector2{720.0f, 700.0f} : engine::Vector2{1280.0f, 300.0f});
}

void PrivacyWnd::OnStart() {
    if (!StartAllPanel) return;
    if (ysok)
        ysok->onClick.AddListener(*this, [this] {
            // The window survives scene loads, so it must be hidden here or it would still be up
            // over the scene being loaded.
            Owner().SetActive(false);
            engine::Settings::SetInt("PrivacyWnd", 2);
            engine::SceneManager::LoadSceneAsync(1);
        });
    // Disagreeing keeps the window up: the game cannot go on without consent.
    if (ysno) ysno->onClick.AddListener(*this, [] {});
    if (ysknow) ysknow->onClick.AddListener(*this, [this] { Owner().SetActive(false); });
    if (ysText) {
        // The full text wins over the company name. The replacement works on the label's present
        // text: "By COMPANY" with YSCompany "ABC" becomes "By ABC", after which no placeholder is
        // left to replace.
        if (usingTextArea)
            ysText->SetText(YSCompanyTextArea);
        else
            ysText->SetText(engine::text::ReplaceAll(ysText->Text(), "COMPANY", YSCompany));
    }
}

void PrivacyWnd::Show(bool consent) {
    Owner().SetActive(true);
    if (StartAllPanel) StartAllPanel->SetActive(true);
    if (ysok) ysok->Owner().SetActive(consent);
    if (ysno) ysno->Owner().SetActive(consent);
    // Takes the opposite of the other two, so the two button sets are not shown together.
    if (ysknow) ysknow->Owner().SetActive(!consent);
}

void PrivacyWnd::ShowPrivacy() { Show(true); }
void PrivacyWnd::ShowPrivacyAgain() { Show(false); }

}  // namespace ZEM
