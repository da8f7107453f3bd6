#pragma once
// A button that starts the loop banner with its first click; later clicks only say it runs.
// On the Huawei test builds every click requests one banner instead and no loop starts.
// `hasLoop` is shared by every such button and never cleared, so once cancelled the loop
// is not restarted by a click.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopBannerBtn : public engine::Component {
public:
    struct State {
        bool hasLoop = false;
    };
    static State state;
    static inline bool& hasLoop = state.hasLoop;

    void OnStart() override;

private:
    void OnClick();
};

}  // namespace ZEM::AdFrame
