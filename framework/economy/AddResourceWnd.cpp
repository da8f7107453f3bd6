/*
 * Shows one resource offer at a time in a window that is reused. Open finds or creates the window,
 * and ShowWnd copies the message into its labels, buttons and action fields. The listeners wired
 * in OnCreate read those fields at click time, so they need no rewiring for a new offer. CloseWnd
 * fades the window before deactivating it, while CloseWndImmediate skips the fade. The shared
 * `instance` names the window in use and decides which one counts as a duplicate.
 */
#include "framework/economy/AddResourceWnd.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/PromptWiring.h"

namespace ZEM::ResourceFrame {

using engine::Log;
using engine::Ref;

// Recursive, so code run on the same thread while Instance creates the window can call Instance
// again without a deadlock.
std::recursive_mutex AddResourceWnd::instanceLock;

AddResourceWnd::State AddResourceWnd::state;

namespace {

const engine::ClassStateReset kReset{"AddResourceWnd", AddResourceWnd::state};

constexpr const char* kTemplatePath = "UI/Wnd/AddResourceWnd";

// Takes a copy: an action may open the next offer, which replaces the field while it runs.
void Run(AddResourceWnd::Action action) {
    // Calling an empty std::function throws, so an action the caller left unset is skipped.
    if (action) action();
}

void SetText(const Ref<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

template <class T>
void SetVisible(const Ref<T>& part, bool visible) {
    if (part) part->Owner().SetActive(visible);
}

/// A window of its own canvas (a root object) outlives the scene; one placed inside a
/// scene's canvas belongs to that scene.
void KeepAcrossLoads(AddResourceWnd& wnd) {
    if (!wnd.Owner().Parent()) engine::KeepAcrossSceneLoads(wnd.Owner());
}

/// A new window from the template, kept across scene loads; nullptr (logged) without one.
AddResourceWnd* CreateFromTemplate() {
    auto* prefab = engine::Resources::Load<AddResourceWnd>(kTemplatePath);
    if (!prefab) {
        Log::Error(std::string(kTemplatePath) + " 没有找到");
        return nullptr;
    }
    AddResourceWnd& wnd = engine::Instantiate(*prefab);
    KeepAcrossLoads(wnd);
    return &wnd;
}

}  // namespace

AddResourceWnd* AddResourceWnd::Instance() {
    if (instance) return instance.Get();
    std::lock_guard lock(instanceLock);
    // Tested again because the window may have been stored between the first test and taking the
    // lock.
    if (instance) return instance.Get();
    AddResourceWnd* wnd = engine::FindObjectOfType<AddResourceWnd>();
    if (wnd) {
        KeepAcrossLoads(*wnd);
    } else if (!(wnd = CreateFromTemplate())) {
        return nullptr;
    }
    instance = wnd;
    return wnd;
}

void AddResourceWnd::Open(const AddResourceMessage& _message) {
    AddResourceWnd* wnd = engine::FindObjectOfType<AddResourceWnd>();
    if (wnd && wnd->Owner().IsPendingDestroy()) wnd = nullptr;  // a second window on its way out
    // Falls back to the stored window when the search found none, or only one that is being
    // destroyed.
    if (!wnd) wnd = instance.Get();
    if (wnd) {
        wnd->Owner().SetActive(true);
    } else if (!(wnd = CreateFromTemplate())) {
        return;
    }
    wnd->ShowWnd(_message);
}

void AddResourceWnd::OnCreate() {
    // Instance may have stored this very window before its OnCreate ran, so only a different one
    // is a duplicate. The early return leaves the duplicate's buttons unwired and `instance`
    // untouched.
    if (instance && instance.Get() != this) {
        engine::Destroy(Owner());
        return;
    }
    instance = this;
    // The listeners read the actions when clicked, so every later fill applies.
    prompt_wiring::AddCloseListener(exchangeBtn, *this, [this] { Run(exchangeAction); });
    prompt_wiring::AddCloseListener(rewardAddBtn, *this, [this] {
        // The offer on screen now is the one paid for, even if the window is refilled before
        // the adapter answers.
        if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance()) ads->ShowReward([action = rewardAction] { Run(action); });
    });
    prompt_wiring::AddCloseListener(cancelBtn, *this, [this] {
        // The action is run as soon as CloseWnd returns: it does not wait for the fade, and it
        // runs even when closeEnable kept the window open.
        Action action = cancelAction;
        CloseWnd();
        Run(std::move(action));
    });
}

void AddResourceWnd::ShowWnd(const AddResourceMessage& _message) {
    const AddResourceMessage& m = _message;
    // 1-2: captions and buttons.
    SetText(titleText, m.Title);
    SetText(contentText, m.Content);
    SetText(exchangeText, m.ExchangeText);
    SetText(rewardText, m.RewardText);
    SetText(cancelText, m.CancelText);
    prompt_wiring::ShowButtons({rewardAddBtn, cancelBtn}, m.BtnShow);
    // With BtnShow false the exchange button stays hidden even if ExchangeShow is true.
    prompt_wiring::ShowButtons({exchangeBtn}, m.BtnShow && m.ExchangeShow);

    // 3-5: actions and the exchange line.
    rewardAction = m.rewardAction;
    // Fields are overwritten even by an empty action, so an offer that leaves one unset does not
    // keep the previous offer's.
    exchangeAction = m.ExChangeAction;
    cancelAction = m.CancelAction;
    showAction = m.ShowAction;
    hideAction = m.HideAction;
    Log::Info("兑换信息显示状态:" + engine::ToText(m.ExchangeShow));
    if (exchangeInfo) exchangeInfo->SetActive(m.ExchangeShow);
    ShowIcons(m);
    SetText(resourceTypeNumExChangeFrom, " - " + engine::ToText(m.ExChangeFromNum));
    SetText(resourceTypeNumExChangeTo, " + " + engine::ToText(m.ExChangeToNum));

    // 6: shown.
    closeEnable = m.CloseEnable;
    // An earlier fade leaves the opacity lowered, so a reused window must be made opaque again.
    if (engine::GroupOpacity* group = ThisGroup()) group->SetAlpha(1.0f);
    Owner().SetActive(true);
    // Comes last, so the action finds the window filled and active.
    Run(showAction);
}

void AddResourceWnd::ShowIcons(const AddResourceMessage& m) {
    engine::Sprite* from = GetResourceTypeSprite(m.ResourceTypeExChangeFrom);
    engine::Sprite* to = GetResourceTypeSprite(m.ResourceTypeExChangeTo);
    // Icons are used only as a pair: if the coin sprite loads and the power sprite does not, both
    // icons are hidden and both names shown, so the line never mixes the two styles.
    const bool icons = from && to;
    SetVisible(resourceTypeIconExChangeFrom, icons);
    SetVisible(resourceTypeIconExChangeTo, icons);
    SetVisible(resourceTypeNameExChangeFrom, !icons);
    SetVisible(resourceTypeNameExChangeTo, !icons);
    if (resourceTypeIconExChangeFrom) resourceTypeIconExChangeFrom->SetSprite(from);
    if (resourceTypeIconExChangeTo) resourceTypeIconExChangeTo->SetSprite(to);
    SetText(resourceTypeNameExChangeFrom, GetResourceTypeString(m.ResourceTypeExChangeFrom));
    SetText(resourceTypeNameExChangeTo, GetResourceTypeString(m.ResourceTypeExChangeTo));
}

void AddResourceWnd::CloseWnd() {
    // A second close while the fade runs would run hideAction twice.
    if (!closeEnable || isFading) return;
    // Without a group opacity there is nothing to fade, so the window is hidden at once.
    if (!ThisGroup()) {
        Owner().SetActive(false);
        return;
    }
    if (!Owner().ActiveInHierarchy()) return;  // hidden already: nothing to fade
    // Set before the routine starts, so a second close is turned away by the test at the top.
    // OnDisable clears it, which is why a window already hidden has to return before this point.
    isFading = true;
    StartRoutine(FadeOut());
}

engine::Routine AddResourceWnd::FadeOut() {
    // At the default fadeSpeed of 5 the opacity drops by 0.05 a frame, so a fade from 1 to 0 takes
    // about 20 frames.
    co_await prompt_wiring::FadeOut(*this, thisGroup, isFading, fadeSpeed, [this] { Run(hideAction); });
    // Deactivating the object stops its routines, so this has to be the last step.
    Owner().SetActive(false);
}

void AddResourceWnd::CloseWndImmediate() {
    // closeEnable is not consulted, so this also hides a window that CloseWnd would keep open.
    Run(hideAction);
    Owner().SetActive(false);
}

engine::GroupOpacity* AddResourceWnd::ThisGroup() {
    // The lookup is repeated while no group is known, so one added after the first call is still
    // found.
    if (!thisGroup) thisGroup = GetComponent<engine::GroupOpacity>();
    return thisGroup.Get();
}

std::string AddResourceWnd::GetResourceTypeString(ResourceType type) {
    switch (type) {
        case ResourceType::Power:
            return "体力";
        case ResourceType::Coin:
            return "金币";
    }
    // Reached only by a value outside the two cases, such as a number cast to the enum.
    return "未知资源";
}

engine::Sprite* AddResourceWnd::GetResourceTypeSprite(ResourceType type) {
    const char* path = nullptr;
    switch (type) {
        case ResourceType::Power:
            path = "Icons/PowerSprite";
            break;
        case ResourceType::Coin:
            path = "Icons/CoinSprite";
            break;
    }
    engine::Sprite* sprite = path ? engine::Resources::Load<engine::Sprite>(path) : nullptr;
    // An unknown type, whose path stays null, and a failed load both end here with a null sprite,
    // which makes ShowIcons fall back to the names.
    if (!sprite) Log::Warning("没有找到资源类型图标:" + engine::ToText(type));
    return sprite;
}

}  // namespace ZEM::ResourceFrame
