#pragma once
// Requests a banner (through the ad-limit policy) every time its object is enabled.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class BannerOnEnable : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace ZEM::AdFrame
