/*
 * Chooses the menu's opening window by a class-level flag, which outlives each menu object.
 */
#include "game/stage/UIMenuManager.h"

#include "engine/base/ProcessState.h"

UIMenuManager::State UIMenuManager::state;

namespace {
const engine::ClassStateReset kReset{"UIMenuManager", UIMenuManager::state};
}  // namespace

void UIMenuManager::OnCreate() { Instance = this; }

void UIMenuManager::OnStart() {
    // Hiding comes first, so a window that is also in this list still ends up shown.
    for (const auto& o : displayWhenStart)
        if (o) o->SetActive(false);
    if (isFirstLoad) {
        if (MainMenuWnd) MainMenuWnd->SetActive(true);
        loopBanner.Invoke();
    } else {
        isFirstLoad = true;
        if (StartWnd) StartWnd->SetActive(true);
    }
}
