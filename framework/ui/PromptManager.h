#pragma once
// The one entry point for prompts. It creates prompt windows from the template
// "UI/Wnd/PromptWnd" under the scene object tagged "PromptParent", keeps them for reuse (by
// queue head once hidden, else by title) and fades them out. Its state lives for the process;
// windows destroyed with their scene count as absent.

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PromptWnd.h"

namespace ZEM {

class PromptManager {
public:
    using Callback = std::function<void()>;

    PromptManager() = delete;

    /// Shows a prompt (PromptWnd's normal fill). Logs "没有获取到 Prompt 预制体" and does
    /// nothing when the template or the "PromptParent" object is missing.
    static void SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn,
                          const std::string& _confirmBtnstring, Callback _callBack, Callback _confirmCallBack,
                          Callback _fadeEndCallBack);
    /// The same through PromptWnd's login fill.
    static void SetPromptLogin(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                               Callback _confirmCallBack, Callback _fadeEndCallBack, bool isLogin);
    /// Fades out the window at the head of the queue when it is live and visible.
    static void ClosePrompt();

    struct State {
        engine::Ref<engine::SceneObject> Prefab;        ///< the window template
        engine::Ref<engine::SceneObject> promptParent;  ///< container of new windows
        std::deque<engine::Ref<PromptWnd>> promptQueue;
        std::map<std::string, engine::Ref<PromptWnd>> PromptWndDict;
    };
    static State state;
    static inline engine::Ref<engine::SceneObject>& Prefab = state.Prefab;
    static inline engine::Ref<engine::SceneObject>& promptParent = state.promptParent;
    static inline std::deque<engine::Ref<PromptWnd>>& promptQueue = state.promptQueue;
    static inline std::map<std::string, engine::Ref<PromptWnd>>& PromptWndDict = state.PromptWndDict;

private:
    /// Steps 1 to 4 of window acquisition; `created` tells a new window, already filled by `fill`.
    static PromptWnd* Acquire(const std::string& title, const std::function<void(PromptWnd&)>& fill, bool& created);
};

}  // namespace ZEM
