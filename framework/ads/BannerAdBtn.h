#pragma once
// A button that requests a banner (through the ad-limit policy) on every click.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZEM::AdFrame {

class BannerAdBtn : public engine::Component {
public:
    engine::Ref<engine::Button> currentBtn;  ///< the button on this object, found when it starts

    void OnStart() override;
};

}  // namespace ZEM::AdFrame
