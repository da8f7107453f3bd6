#pragma once
// The title of the launch and menu screens: shows the configured project name and, while
// `animate` is on, pulses its size between minScale and maxScale once every `duration`
// seconds of game time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"

namespace ZEM {

class TitleText : public engine::Component {
public:
    bool animate = true;
    engine::Ref<engine::Label> text;  ///< assigned in the scene
    float minScale = 1.0f;
    float maxScale = 1.2f;
    float duration = 1.0f;      ///< seconds of one pulse
    engine::Vector3 baseScale;  ///< the local scale when it started
    float elapsedTime = 0.0f;   ///< seconds

    /// Puts projectName of the active ad parameter set into `text` and remembers the scale.
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace ZEM
