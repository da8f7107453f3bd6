#pragma once
// The global listener volume (0..1) that scales every sound. It is process-wide: it keeps its
// value across scene loads until code sets it again.

namespace engine {

struct AudioListener {
    static float Volume();
    /// Clamped to 0..1; applies at once to what is playing.
    static void SetVolume(float volume);
};

}  // namespace engine
