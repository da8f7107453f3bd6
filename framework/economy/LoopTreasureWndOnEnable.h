#pragma once
// The automatic chest: once enabled while the treasure gate is open, it opens the chest every
// 120 s of game time, the first time 120 s after enabling. One repetition per process: the
// flag stays set, so a later copy of this trigger (in another scene) starts none. The
// repetition lives as long as this component; while the chest pauses the game it waits.

#include "engine/core/Component.h"

namespace ZEM {

class LoopTreasureWndOnEnable : public engine::Component {
public:
    static constexpr float kPeriodSeconds = 120.0f;

    struct State {
        bool isLooping = false;  ///< the automatic chest has been started for the process
    };
    static State state;  ///< defined in the source file
    static inline bool& isLooping = state.isLooping;

    /// Opens the chest (TreasureWnd::Open, which asks the gate again).
    void ShowTreasure();
    void OnEnable() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("ShowTreasure", &LoopTreasureWndOnEnable::ShowTreasure);
    }
};

}  // namespace ZEM
