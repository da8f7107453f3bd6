#pragma once
// The one entry point for HUD dialogs. Windows come from the template "UI/Wnd/HUDWnd" and
// live under one container made from "UI/Wnd/HUDParent", which survives scene loads, so the
// windows do too. A hidden window at the head of the queue is reused first, then the window
// remembered for the message's title; otherwise a new one is made. Its state lives for the
// process; a destroyed window or container counts as absent. Main thread only.

#include <deque>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDWnd.h"

namespace ZEM {

class HUDMgr {
public:
    HUDMgr() = delete;

    /// Shows a dialog and returns the window used (valid for this frame; keep a Ref), or
    /// nullptr after logging "没有获取到 HUD 预制体" or "没有获取到 HUD Parent" when a template is
    /// missing; then no action of the message runs.
    static HUDWnd* ShowHUD(const HUDMessage& _hudMessage);

    struct State {
        engine::Ref<HUDWnd> hudWndPrefab;                          ///< the window template
        engine::Ref<engine::SceneObject> hudParent;                ///< container of every window
        std::deque<engine::Ref<HUDWnd>> promptQueue;               ///< windows in order of creation
        std::map<std::string, engine::Ref<HUDWnd>> PromptWndDict;  ///< window made for each title
    };
    static State state;
    static inline engine::Ref<HUDWnd>& hudWndPrefab = state.hudWndPrefab;
    static inline engine::Ref<engine::SceneObject>& hudParent = state.hudParent;
    static inline std::deque<engine::Ref<HUDWnd>>& promptQueue = state.promptQueue;
    static inline std::map<std::string, engine::Ref<HUDWnd>>& PromptWndDict = state.PromptWndDict;
};

}  // namespace ZEM
