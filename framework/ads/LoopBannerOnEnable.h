#pragma once
// Starts the ad manager's loop banner whenever its object is enabled and the loop is not running;
// a window opened again while the loop runs starts nothing.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LoopBannerOnEnable : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace ZEM::AdFrame
