#pragma once
// Internal: the one sound output of the process, on SDL_mixer. Opened on first use. When the
// configured device cannot be opened the failure is logged once and the silent driver is used
// instead, so clips still decode and everything else behaves the same; if even that fails,
// playback is only tracked, never mixed. Channels are handed out with an owner token, so a
// source that stopped long ago cannot halt a sound someone else now plays on its channel.
// Main thread only. Game code uses AudioSource and AudioClip instead.

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine::detail {

class AudioDevice {
public:
    struct Voice {
        int channel = -1;
        uint64_t token = 0;
    };

    /// Opens the mixer on first call; true when one (audible or silent) is open.
    static bool Ensure();
    /// Name of the driver in use ("dummy" when silent), empty when nothing is open.
    static std::string DriverName();
    /// Output format: samples per second and interleaved channels; bytes per sample frame.
    static int Frequency();
    static int Channels();
    static int BytesPerFrame();

    /// Starts `chunk` on a free channel at `gain` (0..1); an empty voice when nothing could play.
    static Voice Play(Mix_Chunk* chunk, bool loop, float gain);
    static void Stop(const Voice& v);
    static void SetGain(const Voice& v, float gain);
    /// The gain applied to the voice's channel (0..1), or -1 when the voice no longer owns it.
    static float AppliedGain(const Voice& v);
};

}  // namespace engine::detail
