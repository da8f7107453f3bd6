/*
 * Decides at start whether the sidebar button is shown and wires it to the guide window. A click
 * opens the window; when that window raises its reward event, CheckScene asks the runtime about
 * the sidebar and may hide the button.
 */
#include "framework/platform/TTSliderBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/platform/MiniGamePlatform.h"
#include "framework/platform/RuntimeHook.h"
#include "framework/platform/TTSliderWnd.h"

namespace ZEM {

using AdFrame::Platform;
using engine::minigame::HostValue;
using engine::minigame::RuntimeResult;

void TTSliderBtn::OnStart() {
    if (!engine::Settings::HasKey(siderBarString)) engine::Settings::SetInt(siderBarString, 0);
    if (engine::Settings::GetInt(siderBarString, 0) > 0 || !PlatformIsOneOf({Platform::TT, Platform::Blibli})) {
        Owner().SetActive(false);
        return;
    }
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(*this, [] {
            // Instance() is null when the window cannot be made; the click then does nothing.
            if (TTSliderWnd* wnd = TTSliderWnd::Instance()) wnd->Show();
        });
    TTSliderWnd::TTSliderReward.Add(this, &TTSliderBtn::CheckScene);
}

void TTSliderBtn::OnDestroy() { TTSliderWnd::TTSliderReward.Remove(this, &TTSliderBtn::CheckScene); }

void TTSliderBtn::CheckScene() {
    CallRuntime(*this, "checkScene", HostValue::Object().Set("scene", HostValue::String("sidebar")),
                [this](const RuntimeResult& result) {
                    // Only a successful answer whose isExist is false hides the button; a failed
                    // call or an answer without that property leaves it visible.
                    auto exists = result.value.Property("isExist");
                    if (result.ok && exists && exists->AsBool() == false) Owner().SetActive(false);
                });
}

}  // namespace ZEM
