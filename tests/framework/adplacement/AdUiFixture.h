#pragma once
// A fresh engine at a fixed date with an ad parameter asset the test writes (AdsFixture), the
// UI kit's templates, input feeding the event dispatcher, and a policy whose answers the test
// switches. Shared by the HUD, placement and layout suites.

#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/input/InputPump.h"
#include "engine/ui/EventDispatcher.h"
#include "framework/adlimit/AdLimit.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/AdSdkTable.h"
#include "tests/framework/ads/AdTestSupport.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace adui_test {

/// A policy that answers `open` for every placement and counts the questions.
class SwitchLimit : public ZEM::AdFrame::AdLimit {
public:
    bool CanShowBanner() override { return Ask(); }
    bool CanShowOtherNative() override { return Ask(); }
    bool CanShowPauseAndResultNative() override { return Ask(); }
    bool CanShowLoopNative() override { return Ask(); }
    bool CanShowTreasure() override { return Ask(); }

    bool open = true;
    int asked = 0;

private:
    bool Ask() { return ++asked, open; }
};

class AdUiFixture : public ads_test::AdsFixture {
protected:
    AdUiFixture() {
        engine::Resources::ClearRegistrations();
        ZEM::RegisterUiKitTemplates();
    }
    ~AdUiFixture() override {
        if (hostPlatform_) ZEM::AdFrame::AdSdkTable::Unregister(*hostPlatform_);
        engine::Resources::ClearRegistrations();
    }

    /// Writes the asset for `platform` and starts the manager with a switchable policy, kept
    /// across scene loads like the manager. An Android application build gets the base
    /// adapter in place of its host adapter, so its requests show in the log.
    ZEM::AdFrame::AdMgr& StartAds(ZEM::AdFrame::Platform platform = ZEM::AdFrame::Platform::Editor) {
        if (ZEM::AdFrame::AdSdkTable::IsAndroidHostPlatform(platform)) {
            ZEM::AdFrame::AdSdkTable::Register<ZEM::AdFrame::AdSdk>(platform);
            hostPlatform_ = platform;
        }
        WriteAsset(Params([&](ZEM::AdFrame::AdParam& p) { p.platform = platform; }));
        auto& holder = engine::SceneObject::Create("policy");
        engine::KeepAcrossSceneLoads(holder);
        limit = &holder.AddComponent<SwitchLimit>();
        ZEM::AdFrame::AdMgr::CurLimit = limit;
        return *ZEM::AdFrame::AdMgr::Instance();
    }
    /// Requests that reached the adapter, by the text after "请求调用" ("Banner", "Other原生").
    int Requests(std::string_view what) const { return log.Count("请求调用" + std::string(what)); }

    /// A tap through the dispatcher at a screen point, as a player's finger does.
    void Tap(engine::Vector2 p) { engine::EventDispatcher::Current()->Click(p); }
    void Tap(const engine::Component& c) { Tap(uikit_test::CenterOf(c)); }

    SwitchLimit* limit = nullptr;

private:
    std::optional<ZEM::AdFrame::Platform> hostPlatform_;
};

}  // namespace adui_test
