#pragma once
// A button that requests a rewarded video without a callback. Whether it does anything is
// decided once, when it starts: only if the treasure gate of the ad manager is open then.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZEM::AdFrame {

class RewardAdBtn : public engine::Component {
public:
    engine::Ref<engine::Button> btn;  ///< the button on this object, found when it starts

    void OnStart() override;
};

}  // namespace ZEM::AdFrame
