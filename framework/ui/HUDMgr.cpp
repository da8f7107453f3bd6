#include "framework/ui/HUDMgr.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "framework/ui/WindowReuse.h"

namespace ZEM {

using namespace engine;

HUDMgr::State HUDMgr::state;

namespace {

const engine::ClassStateReset kReset{"HUDMgr", HUDMgr::state};

}  // namespace

HUDWnd* HUDMgr::ShowHUD(const HUDMessage& _hudMessage) {
    if (!hudWndPrefab) hudWndPrefab = Resources::Load<HUDWnd>("UI/Wnd/HUDWnd");
    if (!hudWndPrefab) {
        Log::Error("没有获取到 HUD 预制体");
        return nullptr;
    }
    if (!hudParent) {
        auto* prefab = Resources::Load<SceneObject>("UI/Wnd/HUDParent");
        if (!prefab) {
            Log::Error("没有获取到 HUD Parent");
            return nullptr;
        }
        SceneObject& container = Instantiate(*prefab);
        KeepAcrossSceneLoads(container);
        hudParent = container;
    }

    HUDWnd* wnd = window_reuse::Reuse(promptQueue, PromptWndDict, _hudMessage.Title,
                                              window_reuse::DestroyedHead::Drop);
    if (!wnd) {
        // The window's Ref fields point into the template and follow it into the clone. Unlike
        // a prompt it is remembered before the fill, so a ShowAction that shows the same title
        // again finds it.
        wnd = &Instantiate(*hudWndPrefab, hudParent.Get());
        window_reuse::Remember(promptQueue, PromptWndDict, _hudMessage.Title, *wnd);
    }
    wnd->ShowWnd(_hudMessage);
    return wnd;
}

}  // namespace ZEM
