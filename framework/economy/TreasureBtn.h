#pragma once
// The chest button: opens the treasure chest when clicked. Whether it does anything is decided
// once, when it starts: only if the treasure gate is open then.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZEM {

class TreasureBtn : public engine::Component {
public:
    engine::Ref<engine::Button> btn;  ///< the button on this object, found when it starts

    void OnStart() override;
};

}  // namespace ZEM
