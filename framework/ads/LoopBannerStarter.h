#pragma once
// Starts the ad manager's loop banner when it starts, unless it runs already (then it says so).

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopBannerStarter : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace ZEM::AdFrame
