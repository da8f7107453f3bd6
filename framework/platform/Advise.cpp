/*
 * Takes the start page from its texts to the loading of scene 1. OnStart fills the page and calls
 * Login on the current adapter, and the outcome comes back through the events subscribed in
 * OnEnable. Two routes lead to the scene: a successful login schedules LoadSceneAsync directly,
 * while a game-centre result of 1 schedules LoadScene, which first filters out some platforms. A
 * failed login shows the retry page, whose button calls LoginAgain.
 */
#include "framework/platform/Advise.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/ads/TTSdk.h"
#include "framework/platform/AndroidApkSdk.h"
#include "framework/platform/PlatformNotice.h"
#include "framework/platform/PrivacyWnd.h"

namespace ZEM {

using AdFrame::AdMgr;
using AdFrame::Platform;
using engine::Log;

// The subscriptions must exist before OnStart calls Login, because an adapter can answer inside
// that call, as AndroidApkSdk does when the channel is 0.
void Advise::OnEnable() {
    AdMgr::OnLoginSuccess.Add(this, &Advise::OnLoginSuccess);
    AdMgr::OnLoginFail.Add(this, &Advise::OnLoginFail);
    AdFrame::AndroidApkSdk::OnGameCenterResult.Add(this, &Advise::GameCenterResult);
    AdFrame::TTSdk::OnFeedDirectEnterGame.Add(this, &Advise::OnFeedDirectEnterGame);
}

// The events are static and outlive this component, so each Add needs its matching Remove.
void Advise::OnDisable() {
    AdMgr::OnLoginSuccess.Remove(this, &Advise::OnLoginSuccess);
    AdMgr::OnLoginFail.Remove(this, &Advise::OnLoginFail);
    AdFrame::AndroidApkSdk::OnGameCenterResult.Remove(this, &Advise::GameCenterResult);
    AdFrame::TTSdk::OnFeedDirectEnterGame.Remove(this, &Advise::OnFeedDirectEnterGame);
}

void Advise::OnStart() {
    // 1. The lines and the rating of this build.
    if (AdFrame::AdParam* param = AdMgr::GetStaticAdParam()) {
        company = param->startAllData.company;
        accession = param->startAllData.accession;
        age = param->startAllData.age;
    } else {
        Log::Error("Advise: there is no active ad parameter set; the launch page keeps its configured texts",
                   Owner().Name());
    }

    // 2. The retry page starts hidden; its buttons retry and quit.
    if (page_hwlogin) page_hwlogin->SetActive(false);
    // The listeners are attached although the page is hidden, so the buttons are ready when
    // OnLoginFail shows it.
    if (btn_Login) btn_Login->onClick.AddListener(*this, [this] { OnClickBtnLogin(); });
    if (btn_Exit) btn_Exit->onClick.AddListener(*this, [this] { OnClickBtnExit(); });

    // 3-5. Badge, lines, advisory image.
    ShowAgeBadge();
    if (engine::Label* label = FindLabel(accessionText, "accession")) label->SetText(accession);
    if (engine::Label* label = FindLabel(companyText, "company")) label->SetText(company);
    SetAdviseImg();

    // 6. Consent is taken as given at every start, so login starts at once.
    engine::Settings::SetInt("PrivacyWnd", 1);
    if (engine::Settings::GetInt("PrivacyWnd", 0) < 1) {
        ShowPrivacy();
        return;
    }
    if (!AdMgr::CurSdk) {
        Log::Error("Advise: there is no SDK adapter; login cannot start", Owner().Name());
        return;
    }
    AdMgr::CurSdk->Login();
}

void Advise::ShowAgeBadge() {
    // All badges go off first, so at most one is visible afterwards. An age outside the three
    // cases leaves shown null and no badge on.
    for (auto* badge : {&age8, &age12, &age16})
        if (*badge) (*badge)->SetActive(false);
    engine::Ref<engine::SceneObject>* shown = nullptr;
    switch (age) {
        case AdFrame::Age::Age_8:
            shown = &age8;
            break;
        case AdFrame::Age::Age_12:
            shown = &age12;
            break;
        case AdFrame::Age::Age_16:
            shown = &age16;
            break;
    }
    if (shown && *shown) (*shown)->SetActive(true);
}

// Returns null when the field is unset and the child, or a label on it, is absent; callers test
// for that and leave the text alone.
engine::Label* Advise::FindLabel(const engine::Ref<engine::Label>& field, const char* childName) const {
    if (field) return field.Get();
    engine::SceneObject* child = Owner().Find(childName);
    return child ? child->GetComponent<engine::Label>() : nullptr;
}

void Advise::SetAdviseImg() {
    if (!adviseImgGO) return;
    AdFrame::AdParam* param = AdMgr::GetStaticAdParam();
    adviseImgGO->SetActive(param && param->UsingAdviseImg);
}

void Advise::OnLoginSuccess() {
    PlatformNotice::BottomToast("登录成功");
    if (page_hwlogin) page_hwlogin->SetActive(false);
    AdMgr::Instance()->ShowSplash();
    // The text is looked up in the table built by DescribeMethods, so renaming the method means
    // changing both. Going straight to LoadSceneAsync skips the platform filter in LoadScene,
    // which would stop Huawei and Xiaomi here.
    CallLater("LoadSceneAsync", 1.0f);
}

void Advise::OnLoginFail() {
    if (page_hwlogin) page_hwlogin->SetActive(true);
    PlatformNotice::BottomToast("登录失败，请检查网络后重试");
}

void Advise::GameCenterResult(int code) {
    Log::Info("安卓传来信息 游戏中心 : " + engine::ToText(code));
    // Huawei is turned away here already. Xiaomi passes this test, waits the 3 s and is then
    // turned away by LoadScene.
    if (code == 1 && PlatformMessage::mChannel != PlatformMessage::PLATFORM_HUAWEI) CallLater("LoadScene", 3.0f);
}

void Advise::OnFeedDirectEnterGame() { Log::Info("Advise: entered from the feed"); }

void Advise::OnClickBtnLogin() {
    if (!AdMgr::CurSdk) {
        Log::Error("Advise: there is no SDK adapter to log in again", Owner().Name());
        return;
    }
    AdMgr::CurSdk->LoginAgain();
}

void Advise::OnClickBtnExit() { engine::Application::Quit(); }

void Advise::LoadScene() {
    // Two independent values are checked: the channel held in PlatformMessage and the platform
    // configured in AdMgr. A match in either one is enough to stop the load.
    Platform platform = AdMgr::Instance()->Platform;
    bool loginOnly = PlatformMessage::mChannel == PlatformMessage::PLATFORM_HUAWEI ||
                     PlatformMessage::mChannel == PlatformMessage::PLATFORM_XiaoMi || platform == Platform::Ohos ||
                     platform == Platform::OhosTestId || platform == Platform::HuaweiRpk ||
                     platform == Platform::HuaweiRpkTest;
    if (loginOnly) {
        Log::Info("当前平台不支持自动直接加载场景!!!");
        return;
    }
    LoadSceneAsync();
}

void Advise::LoadSceneAsync() { engine::SceneManager::LoadSceneAsync(1); }

void Advise::ShowPrivacy() {
    if (PrivacyWnd* wnd = PrivacyWnd::Instance()) wnd->ShowPrivacy();
}

}  // namespace ZEM
