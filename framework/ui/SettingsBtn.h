#pragma once
// A button that opens the settings window.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZEM::AdFrame {

class SettingsBtn : public engine::Component {
public:
    engine::Ref<engine::Button> btn;  ///< the button on this object, taken when created

    void OnCreate() override;
};

}  // namespace ZEM::AdFrame
