#pragma once
// Requests a native advertisement of its placement every time its object is enabled (a
// pause or result window opening, say).

#include "engine/core/Component.h"
#include "framework/ads/AdTypes.h"

namespace ZEM::AdFrame {

class NativeOnEnable : public engine::Component {
public:
    NativeType nativeType = NativeType::Other;

    void OnEnable() override;
};

}  // namespace ZEM::AdFrame
