#pragma once
// Plays the "ButtonClick" effect through the audio manager whenever its button is clicked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZEM::Audio {

class BtnClickSound : public engine::Component {
public:
    engine::Ref<engine::Button> btn;  ///< taken from this object when not assigned

    void OnStart() override;
};

}  // namespace ZEM::Audio
