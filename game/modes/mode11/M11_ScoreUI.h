#pragma once
// The Mode 11 score label: the percentage score rounded to two decimals (halves to even) in
// the default decimal text form, followed by "%" ("81%", "12.5%"). It registers itself as the
// live label, which M11_Manager refreshes at every change of the score.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class M11_ScoreUI : public engine::Component {
public:
    struct State {
        engine::Ref<M11_ScoreUI> Instance;  ///< the live score label
    };
    static State state;
    static inline engine::Ref<M11_ScoreUI>& Instance = state.Instance;

    engine::Ref<engine::Label> score;  ///< the label written to

    /// The label shows M11_Manager's score as ScoreText does.
    void RefreshUI();
    /// `value` rounded to 2 decimals (halves to even), default text form, then "%".
    static std::string ScoreText(float value);

    void OnCreate() override;
};
