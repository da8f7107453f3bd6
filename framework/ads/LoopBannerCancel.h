#pragma once
// Stops the ad manager's loop banner when it starts (a screen without it); says so when none runs.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopBannerCancel : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace ZEM::AdFrame
