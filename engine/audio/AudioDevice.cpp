#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <vector>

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
    std::vector<uint64_t> owners;  ///< token of the voice that owns each channel
    uint64_t nextToken = 0;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void CloseAtExit() {
    if (!D().open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With nothing else of SDL in use, a full quit also frees its per-thread error text.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    D().open = false;
}

int MixVolume(float gain) {
    if (!(gain > 0.0f)) return 0;
    if (gain >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

bool Owned(const AudioDevice::Voice& v) {
    const auto& owners = D().owners;
    return v.channel >= 0 && static_cast<size_t>(v.channel) < owners.size() &&
           owners[static_cast<size_t>(v.channel)] == v.token;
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
    d.owners.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
    std::atexit(CloseAtExit);
    return true;
}

std::string AudioDevice::DriverName() { return Ensure() ? D().driver : std::string(); }
int AudioDevice::Frequency() { return Ensure(), D().frequency; }
int AudioDevice::Channels() { return Ensure(), D().channels; }
int AudioDevice::BytesPerFrame() { return Ensure(), D().bytesPerFrame; }

AudioDevice::Voice AudioDevice::Play(Mix_Chunk* chunk, bool loop, float gain) {
    if (!chunk || !Ensure()) return {};
    DeviceState& d = D();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && d.owners.size() < 256) {
        d.owners.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(d.owners.size() * 2))), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning(std::string("No free sound channel: ") + Mix_GetError());
        return {};
    }
    Mix_Volume(channel, MixVolume(gain));
    Voice v{channel, ++d.nextToken};
    d.owners[static_cast<size_t>(channel)] = v.token;
    return v;
}

void AudioDevice::Stop(const Voice& v) {
    if (!Owned(v)) return;
    Mix_HaltChannel(v.channel);
    D().owners[static_cast<size_t>(v.channel)] = 0;
}

void AudioDevice::SetGain(const Voice& v, float gain) {
    if (Owned(v)) Mix_Volume(v.channel, MixVolume(gain));
}

float AudioDevice::AppliedGain(const Voice& v) {
    if (!Owned(v)) return -1.0f;
    return static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace engine::detail
