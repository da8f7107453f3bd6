#pragma once
// A fresh engine with the ad parameter asset in a temporary content folder (AdsFixture),
// the UI kit's and the platform's templates, the host messaging module, and counters on the
// login events. A test installs a simulated host, then starts the ad manager for a platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/platform/PlatformContent.h"
#include "content/ui/UiContent.h"
#include "engine/android/AndroidHost.h"
#include "engine/base/Clock.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/AndroidApkSdk.h"
#include "framework/platform/BridgeAnswerRule.h"
#include "framework/ui/Toast.h"
#include "tests/framework/ads/AdTestSupport.h"

namespace platform_test {

using ZEM::AdFrame::AdMgr;
using ZEM::AdFrame::AdParam;
using ZEM::AdFrame::AndroidApkSdk;
using ZEM::AdFrame::Platform;

class PlatformFixture : public ads_test::AdsFixture {
protected:
    PlatformFixture() {
        engine::Resources::ClearRegistrations();
        content::RegisterUiContent();
        content::RegisterPlatformContent();
        Listen();
    }
    ~PlatformFixture() override { engine::Resources::ClearRegistrations(); }

    /// A clean process and a fresh engine within one test, for table-driven cases; the
    /// content folder and the templates stay.
    void Restart() {
        modules.reset();
        engine.reset();
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        NewEngine();
        Listen();
    }

    /// Installs a simulated host configured by `config` ("channel=3,login=0").
    ZEM::SimulatedBridgeHost& InstallHost(const std::string& config) {
        ZEM::SimulatedHostConfig c;
        std::string error;
        EXPECT_TRUE(ZEM::SimulatedHostConfig::Parse(config, c, &error)) << error;
        auto made = std::make_shared<ZEM::SimulatedBridgeHost>(c);
        engine::android::AndroidHost::Install(made);
        return *made;
    }
    /// The asset for `platform` (Params edited by `edit`), then the ad manager; returns its adapter.
    ZEM::AdFrame::AdSdk* StartManager(Platform platform, const std::function<void(AdParam&)>& edit = {}) {
        WriteAsset(Params([&](AdParam& p) {
            p.platform = platform;
            if (edit) edit(p);
        }));
        AdMgr::Instance();
        return AdMgr::CurSdk.Get();
    }
    AndroidApkSdk& StartAndroid(Platform platform, const std::function<void(AdParam&)>& edit = {}) {
        auto* sdk = dynamic_cast<AndroidApkSdk*>(StartManager(platform, edit));
        EXPECT_NE(sdk, nullptr) << "no Android adapter for the platform";
        return *sdk;
    }

    /// Texts of the toasts on screen, in creation order.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (auto* t : engine::FindObjectsOfType<ZEM::Toast>())
            texts.push_back(t->toastText ? t->toastText->Text() : "");
        return texts;
    }
    /// Clicks the centre of a component's rectangle through the scene's event dispatcher.
    static void Tap(const engine::Component& c) {
        auto corners = c.GetComponent<engine::RectTransform>()->ScreenCorners();
        ASSERT_NE(engine::EventDispatcher::Current(), nullptr);
        engine::EventDispatcher::Current()->Click((corners[0] + corners[2]) * 0.5f);
    }

    int loginSuccess = 0;
    int loginFail = 0;
    std::vector<int> gameCenter;  ///< codes raised on AndroidApkSdk::OnGameCenterResult

private:
    void Listen() {
        loginSuccess = loginFail = 0;
        gameCenter.clear();
        AdMgr::OnLoginSuccess.Add([this] { ++loginSuccess; });
        AdMgr::OnLoginFail.Add([this] { ++loginFail; });
        AndroidApkSdk::OnGameCenterResult.Add([this](int code) { gameCenter.push_back(code); });
    }
};

}  // namespace platform_test
