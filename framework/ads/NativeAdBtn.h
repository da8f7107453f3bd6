#pragma once
// A button that requests a native advertisement of its placement on every click.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdTypes.h"

namespace ZEM::AdFrame {

class NativeAdBtn : public engine::Component {
public:
    engine::Ref<engine::Button> currentBtn;  ///< the button on this object, found when it starts
    NativeType nativeType = NativeType::Other;

    void OnStart() override;
};

}  // namespace ZEM::AdFrame
