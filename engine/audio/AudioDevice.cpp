#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace engine::detail {

namespace {

struct DeviceState {
    bool tried = false;
    bool open = false;
    int frequency = 44100;
    int channels = 2;
    int bytesPerFrame = 4;
    std::string driver;
    std::unique_ptr<VoiceMixer> mixer;
    std::atomic<VoiceMixer*> mixing{nullptr};  ///< the mixer as the audio thread sees it
    std::atomic<uint64_t> bytesPlayed{0};      ///< handed to the driver since it opened
};

// Never destroyed: clips freed by late static destructors may still ask for the mixer.
DeviceState& D() {
    static auto* d = new DeviceState;
    return *d;
}

void SDLCALL PostMix(void* /*unused*/, Uint8* stream, int bytes) {
    DeviceState& d = D();
    if (VoiceMixer* mixer = d.mixing.load(std::memory_order_acquire)) {
        const int frameBytes = static_cast<int>(sizeof(int16_t)) * mixer->OutputChannels();
        mixer->MixInto(reinterpret_cast<int16_t*>(stream), bytes / frameBytes);
    }
    d.bytesPlayed += static_cast<uint64_t>(std::max(bytes, 0));
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_SetPostMix(PostMix, nullptr);  // before the device starts, so every buffer is counted
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void CloseAtExit() {
    if (!D().open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With nothing else of SDL in use, a full quit also frees its per-thread error text.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    D().open = false;
}

}  // namespace

bool AudioDevice::Ensure() {
    DeviceState& d = D();
    if (d.tried) return d.open;
    d.tried = true;
    d.open = OpenMixer();
    if (!d.open) {
        Log::Warning(std::string("Sound is off: the audio device could not be opened (") + SDL_GetError() + ")");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        d.open = OpenMixer();
        if (!d.open) Log::Warning(std::string("The silent audio driver failed too (") + SDL_GetError() + ")");
    }
    if (!d.open) return false;
    Uint16 format = 0;
    Mix_QuerySpec(&d.frequency, &format, &d.channels);
    d.bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * d.channels;
    if (const char* name = SDL_GetCurrentAudioDriver()) d.driver = name;
    // The mixer's samples are 16-bit: the output is asked for in that format, never changed.
    d.mixer = std::make_unique<VoiceMixer>(d.channels, d.frequency);
    d.mixing.store(d.mixer.get(), std::memory_order_release);
    std::atexit(CloseAtExit);
    return true;
}

std::string AudioDevice::DriverName() { return Ensure() ? D().driver : std::string(); }
int AudioDevice::Frequency() { return Ensure(), D().frequency; }
int AudioDevice::Channels() { return Ensure(), D().channels; }
int AudioDevice::BytesPerFrame() { return Ensure(), D().bytesPerFrame; }

VoiceMixer* AudioDevice::Mixer() { return D().open ? D().mixer.get() : nullptr; }
uint64_t AudioDevice::BytesPlayed() { return D().bytesPlayed.load(); }

}  // namespace engine::detail
