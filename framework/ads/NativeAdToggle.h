#pragma once
// A toggle that requests a native advertisement of its placement whenever it is switched on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdTypes.h"

namespace ZEM::AdFrame {

class NativeAdToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> btn;  ///< the toggle on this object, found when it starts
    NativeType nativeType = NativeType::Other;

    void OnStart() override;
    /// A native advertisement when `isOn`; switching off asks for nothing.
    void OnValueChange(bool isOn);
};

}  // namespace ZEM::AdFrame
