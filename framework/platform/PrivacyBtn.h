#pragma once
// The launch page's privacy-policy button: asks the Android host to show its privacy policy
// (bridge message -2). Hidden on the platforms that have no such page (VivoRpk, TT,
// Kuaishou, Wx, Blibli, Editor, 直播链接).

#include "engine/core/Component.h"

namespace ZEM {

class PrivacyBtn : public engine::Component {
public:
    /// Hides itself where it does not belong, else wires the button on its object.
    void OnStart() override;
    /// Message -2 with no payload.
    void OnClick();
};

}  // namespace ZEM
