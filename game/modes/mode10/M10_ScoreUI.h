#pragma once
// The Mode 10 score label: shows the points followed by "分" ("100分"). It is visible only in
// Mode 10 stages (decided when it is created) and registers itself as the live label, which
// M10_Manager refreshes at every change of the points.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class M10_ScoreUI : public engine::Component {
public:
    struct State {
        engine::Ref<M10_ScoreUI> Instance;  ///< the live score label
    };
    static State state;
    static inline engine::Ref<M10_ScoreUI>& Instance = state.Instance;

    engine::Ref<engine::Label> score;  ///< the label written to

    /// The label shows M10_Manager's points followed by "分".
    void RefreshUI();

    void OnCreate() override;
};
