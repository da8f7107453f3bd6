#pragma once
// The menu's root: which window shows when the menu opens. Every opening hides the objects
// of `displayWhenStart`; the first opening of the process then shows the start window, every
// later one (a return from a stage) the main menu at once and fires `loopBanner` (its
// bindings are scene data: the looping banner).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneObject.h"

class UIMenuManager : public engine::Component {
public:
    struct State {
        engine::Ref<UIMenuManager> Instance;  ///< the live menu root
        bool isFirstLoad = false;             ///< the menu has been shown before in this process
    };
    static State state;
    static inline engine::Ref<UIMenuManager>& Instance = state.Instance;
    static inline bool& isFirstLoad = state.isFirstLoad;

    engine::Ref<engine::SceneObject> StartWnd;
    engine::Ref<engine::SceneObject> MainMenuWnd;
    engine::SceneEvent<> loopBanner;
    std::vector<engine::Ref<engine::SceneObject>> displayWhenStart;

    void OnCreate() override;
    void OnStart() override;
};
