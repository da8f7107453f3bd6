/*
 * Turns a prompt request into a filled window, either one taken back for reuse or a fresh copy of
 * the template. Both public fills wrap their arguments in a lambda and go through Acquire, which
 * runs it on a new window and leaves a reused one to the caller, so a window is filled once per
 * request. The template, the parent, the queue and the title map sit in one shared state, and
 * ClosePrompt acts on the head of that same queue.
 */
#include "framework/ui/PromptManager.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "framework/ui/WindowReuse.h"

namespace ZEM {

using namespace engine;

PromptManager::State PromptManager::state;

namespace {

// Stands below `state` because objects in one source file are initialised from top to bottom, so
// it receives a constructed State.
const engine::ClassStateReset kReset{"PromptManager", PromptManager::state};

}  // namespace

PromptWnd* PromptManager::Acquire(const std::string& title, const std::function<void(PromptWnd&)>& fill,
                                  bool& created) {
    created = false;
    if (!Prefab) Prefab = Resources::Load<SceneObject>("UI/Wnd/PromptWnd");
    if (!promptParent) promptParent = FindWithTag("PromptParent");
    if (!Prefab || !promptParent) {
        Log::Error("没有获取到 Prompt 预制体");
        return nullptr;
    }
    // `created` stays false here, which tells the caller that this window still has to be filled.
    if (PromptWnd* reused = window_reuse::Reuse(promptQueue, PromptWndDict, title, window_reuse::DestroyedHead::Keep)) return reused;

    SceneObject& clone = Instantiate(*Prefab, promptParent.Get());
    auto* wnd = clone.GetComponent<PromptWnd>();
    if (!wnd) {
        Log::Error("The prompt template has no PromptWnd component", clone.Name());
        return nullptr;
    }
    // Unlike the HUD window, a new prompt is filled before it is remembered.
    fill(*wnd);
    // Comes after the component check, so a copy without PromptWnd never enters the queue or the
    // map.
    window_reuse::Remember(promptQueue, PromptWndDict, title, *wnd);
    created = true;
    return wnd;
}

void PromptManager::SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn,
                              const std::string& _confirmBtnstring, Callback _callBack, Callback _confirmCallBack,
                              Callback _fadeEndCallBack) {
    // Capturing by reference is enough because the lambda runs only before this method returns.
    auto fill = [&](PromptWnd& w) {
        w.SetPrompt(_title, _content, _hasBtn, _confirmBtnstring, _callBack, _confirmCallBack, _fadeEndCallBack);
    };
    bool created = false;
    if (PromptWnd* w = Acquire(_title, fill, created); w && !created) fill(*w);
}

void PromptManager::SetPromptLogin(const std::string& _title, const std::string& _content, bool _hasBtn,
                                   Callback _callBack, Callback _confirmCallBack, Callback _fadeEndCallBack,
                                   bool isLogin) {
    auto fill = [&](PromptWnd& w) {
        w.SetPrompt(_title, _content, _hasBtn, _callBack, _confirmCallBack, _fadeEndCallBack, isLogin);
    };
    bool created = false;
    if (PromptWnd* w = Acquire(_title, fill, created); w && !created) fill(*w);
}

void PromptManager::ClosePrompt() {
    if (promptQueue.empty()) return;
    PromptWnd* head = promptQueue.front().Get();
    // A hidden head is left alone, since it has nothing to fade.
    if (head && head->Owner().ActiveInHierarchy()) head->StartRoutine(head->OnHideAnimation(nullptr));
}

}  // namespace ZEM
