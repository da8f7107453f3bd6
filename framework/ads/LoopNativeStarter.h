#pragma once
// Starts the ad manager's loop native when it starts, unless it runs already (then it says so).

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopNativeStarter : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace ZEM::AdFrame
