#pragma once
// Internal: the one sound output of the process, on SDL_mixer. Opened on first use. When the
// configured device cannot be opened the failure is logged once and the silent driver is used
// instead, so clips still decode and everything else behaves the same; if even that fails,
// playback is only tracked, never mixed. Every voice is mixed by our own VoiceMixer, which the
// device runs after SDL_mixer's own mixing (its post-mix hook). Main thread only. Game code
// uses AudioSource and AudioClip instead.

#include <cstdint>
#include <string>

#include "engine/audio/VoiceMixer.h"

namespace engine::detail {

class AudioDevice {
public:
    /// Opens the mixer on first call; true when one (audible or silent) is open.
    static bool Ensure();
    /// Name of the driver in use ("dummy" when silent), empty when nothing is open.
    static std::string DriverName();
    /// Output format: samples per second and interleaved channels; bytes per sample frame.
    static int Frequency();
    static int Channels();
    static int BytesPerFrame();

    /// The mixer the device plays; nullptr when nothing is open (this does not open it).
    static VoiceMixer* Mixer();
    /// Bytes of output handed to the driver since it opened (the disk driver's file offset
    /// of what is mixed next).
    static uint64_t BytesPlayed();
};

}  // namespace engine::detail
