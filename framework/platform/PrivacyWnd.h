#pragma once
// The privacy-consent window, one per process, made from the template "UI/Wnd/PrivacyWnd"
// (or taken from the loaded scenes) and kept across scene loads; it is only hidden, never
// destroyed. Consent mode offers agree and disagree; review mode only an acknowledge button.
// The consent text comes from the active ad parameter set: its company name replaces every
// "COMPANY" of the template's text, or its full text area replaces the text.

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdParam.h"

namespace ZEM {

class PrivacyWnd : public engine::Component {
public:
    engine::Ref<engine::SceneObject> StartAllPanel;  ///< the panel with the text and buttons
    /// The ad-parameter asset; loaded from "广告参数SO" at set-up when unset.
    std::shared_ptr<AdFrame::AdParamScriptObject> startAllData;
    std::string YSCompany;                             ///< company name put into the text (from the parameter set)
    bool usingTextArea = false;                        ///< show YSCompanyTextArea as the whole text
    std::string YSCompanyTextArea;                     ///< the whole text when usingTextArea
    engine::Ref<engine::Label> ysText;                 ///< the consent text
    engine::Ref<engine::Button> ysok;                  ///< agree
    engine::Ref<engine::Button> ysno;                  ///< disagree
    engine::Ref<engine::Button> ysknow;                ///< acknowledge (review mode)
    engine::Vector2 portraitSize{800.0f, 600.0f};      ///< panel size when the screen is taller than wide
    engine::Vector2 landscapeSize{1000.0f, 500.0f};    ///< panel size otherwise
    engine::Ref<engine::RectTransform> scollViewRect;  ///< the scrolling text area
    engine::Ref<engine::RectTransform> panelRect;      ///< the window's own rectangle (set-up)
    engine::Ref<engine::CanvasScaler> canvasScaler;    ///< scaler of the enclosing canvas (set-up)

    struct State {
        engine::Ref<PrivacyWnd> instance;
    };
    static State state;
    static inline engine::Ref<PrivacyWnd>& instance = state.instance;
    /// Guards the find-or-create of Instance(); not state.
    static inline std::recursive_mutex instanceLock;

    /// The window: the live one, else the first in the loaded scenes, else a new one from
    /// the template (kept across scene loads). nullptr, with the path logged, when the
    /// template is missing.
    static PrivacyWnd* Instance();

    /// Consent mode: window and panel shown, agree and disagree shown, acknowledge hidden.
    void ShowPrivacy();
    /// Review mode: window and panel shown, only acknowledge shown.
    void ShowPrivacyAgain();
    /// Panel size, canvas reference resolution and scroll area for the screen's orientation.
    void AdjustPanelSize();

    /// Set-up: the parameter set's texts, the rectangles, then AdjustPanelSize.
    void OnCreate() override;
    /// Button wiring and the consent text (only when StartAllPanel is set).
    void OnStart() override;

private:
    void Show(bool consent);
};

}  // namespace ZEM
