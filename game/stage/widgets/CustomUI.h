#pragma once
// The stage's UI root for the driving widgets: the class-level `Instance` through which the
// driving panel hands the current stunt to the stunt pop-up.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class StuntWnd;

class CustomUI final : public engine::Component {
public:
    struct State {
        engine::Ref<CustomUI> Instance;  ///< the live stage UI root
    };
    static State state;
    static inline engine::Ref<CustomUI>& Instance = state.Instance;

    engine::Ref<StuntWnd> stuntWnd;
    engine::Ref<engine::SceneObject> TreasureGO;  ///< kept for the scene; nothing reads it

    /// Shows the stunt `_name` with the time text `_time` in the stunt window.
    void SetStunt(const std::string& _name, const std::string& _time);

    void OnCreate() override;
};
