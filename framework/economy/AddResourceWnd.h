#pragma once
// The resource offer dialog of the UI framework: a title and text, a video button (rewarded
// video, then the caller's reward action), an exchange button with its exchange line (what
// is given and what is received, with the two resources' icons or, without icons, their
// names) and a close button that fades the window out. Callers describe one offer in an
// AddResourceMessage and call Open. One window per process, made from
// "UI/Wnd/AddResourceWnd" and kept across scene loads; a second one destroys itself. Hidden
// and reused, never destroyed. Main thread only (the lock guards the find-or-create).

#include <functional>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/economy/AddResourceMessage.h"
#include "framework/economy/ResourceType.h"

namespace ZEM::ResourceFrame {

class AddResourceWnd : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GroupOpacity> thisGroup;    ///< fetched on first use (ThisGroup)
    engine::Ref<engine::SceneObject> exchangeInfo;  ///< the exchange line
    engine::Ref<engine::Button> rewardAddBtn;       ///< the video button
    engine::Ref<engine::Button> exchangeBtn;
    engine::Ref<engine::Button> cancelBtn;  ///< the close button
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> contentText;
    engine::Ref<engine::Label> cancelText;
    engine::Ref<engine::Label> exchangeText;
    engine::Ref<engine::Label> rewardText;
    engine::Ref<engine::Image> resourceTypeIconExChangeFrom;
    engine::Ref<engine::Image> resourceTypeIconExChangeTo;
    engine::Ref<engine::Label> resourceTypeNameExChangeFrom;
    engine::Ref<engine::Label> resourceTypeNameExChangeTo;
    engine::Ref<engine::Label> resourceTypeNumExChangeFrom;  ///< " - " and the amount given
    engine::Ref<engine::Label> resourceTypeNumExChangeTo;    ///< " + " and the amount received
    Action rewardAction;                                     ///< copied from the message, like the four below
    Action exchangeAction;
    Action cancelAction;
    Action showAction;
    Action hideAction;
    float fadeSpeed = 5.0f;  ///< the fade lowers the opacity by fadeSpeed × 0.01 a frame
    bool isFading = false;
    bool closeEnable = false;

    struct State {
        engine::Ref<AddResourceWnd> instance;  ///< the window in use
    };
    static State state;  ///< defined in the source file
    static inline engine::Ref<AddResourceWnd>& instance = state.instance;
    static std::recursive_mutex instanceLock;

    /// Finds or creates the window and shows the message; logs "UI/Wnd/AddResourceWnd 没有找到"
    /// and does nothing when there is no window and no template.
    static void Open(const AddResourceMessage& _message = AddResourceMessage());
    /// The window in use: else the first in the loaded scenes, else a new one from the
    /// template, kept across scene loads. nullptr (after the log line above) when there is
    /// none and the template is missing.
    static AddResourceWnd* Instance();

    /// Fills the window from the message (the defaults when none is given) and shows it.
    void ShowWnd(const AddResourceMessage& _message = AddResourceMessage());
    /// Starts the fade-out when closeEnable is set; does nothing otherwise, or while a fade runs.
    void CloseWnd();
    /// Runs hideAction, then hides the window at once.
    void CloseWndImmediate();
    /// The group opacity, fetched from the window when not known yet; nullptr without one.
    engine::GroupOpacity* ThisGroup();

    /// "体力", "金币"; "未知资源" for other values.
    static std::string GetResourceTypeString(ResourceType type);
    /// The icon "Icons/PowerSprite" or "Icons/CoinSprite"; nullptr for other values or when
    /// it cannot be loaded (logged "没有找到资源类型图标:" with the type's name).
    static engine::Sprite* GetResourceTypeSprite(ResourceType type);

    /// A second window destroys itself; the first becomes `instance` and wires its buttons.
    void OnCreate() override;
    /// Hiding ends a running fade (its routine stops with the object).
    void OnDisable() override { isFading = false; }

private:
    engine::Routine FadeOut();
    void ShowIcons(const AddResourceMessage& m);
};

}  // namespace ZEM::ResourceFrame
