#pragma once
// The ears of the scene: a component, usually on the camera, whose position and orientation
// spatial sounds are heard from (distance roll-off and left-right panning). When several are
// enabled the one enabled last is heard; with none, spatial sounds play as if at the
// listener (full level, centred).
//
// Also the global listener volume (0..1) that scales every sound. It is process-wide: it keeps
// its value across scene loads until code sets it again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener final : public Component {
public:
    static float Volume();
    /// Clamped to 0..1; applies at once to what is playing.
    static void SetVolume(float volume);

    /// The listener heard now; nullptr when none is enabled.
    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;

    /// Class-level state, reset as a whole by the process-state registry.
    struct State {
        float volume = 1.0f;
        std::vector<Ref<AudioListener>> enabled;  ///< in the order they were enabled
    };
    static State state;
};

}  // namespace engine
