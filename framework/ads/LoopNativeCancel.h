#pragma once
// Stops the ad manager's loop native when it starts (a screen without it); says so when none runs.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopNativeCancel : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace ZEM::AdFrame
