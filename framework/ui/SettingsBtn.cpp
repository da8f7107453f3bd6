/*
 * Fetches the button on its own object at creation and makes a click open the settings window;
 * without a button it only warns.
 */
#include "framework/ui/SettingsBtn.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/SettingsWnd.h"

namespace ZEM::AdFrame {

void SettingsBtn::OnCreate() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Log::Warning("SettingsBtn needs a button on its object", Owner().Name());
        return;
    }
    btn->onClick.AddListener(*this, [] { SettingsWnd::Open(); });
}

}  // namespace ZEM::AdFrame
