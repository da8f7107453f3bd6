#pragma once
// The settings window: a close button and two toggles bound to the audio manager's music and
// effects switches (on = playing). Opened through SettingsWnd::Open; one window exists, made
// from the template "UI/Wnd/SettingsWnd" and kept across scene loads.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace ZEM::AdFrame {

class SettingsWnd : public engine::Component {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> bgmToggle;
    engine::Ref<engine::Toggle> fxToggle;

    struct State {
        /// The window last opened.
        engine::Ref<SettingsWnd> Instance;
    };
    static State state;
    static inline engine::Ref<SettingsWnd>& Instance = state.Instance;

    /// Shows the window, creating it on first use; logs "没有设置" without a template.
    static void Open();
    /// Hides the window.
    void Close();

    void OnCreate() override;
};

}  // namespace ZEM::AdFrame
