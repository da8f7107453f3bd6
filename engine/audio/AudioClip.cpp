#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using detail::AudioDevice;

float ChunkLength(const Mix_Chunk* c) {
    int frame = AudioDevice::BytesPerFrame();
    int rate = AudioDevice::Frequency();
    if (frame <= 0 || rate <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(c->alen) / frame / rate);
}

/// Length of a WAV without a mixer (the silent fallback); 0 when unknown.
float WavLength(SDL_RWops* rw) {
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 0, &wavFormat, &buf, &len)) return 0.0f;
    int frame = static_cast<int>(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    SDL_FreeWAV(buf);
    return frame > 0 && wavFormat.freq > 0 ? static_cast<float>(static_cast<double>(len) / frame / wavFormat.freq) : 0.0f;
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate, int channels) {
    std::vector<uint8_t> b;
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}

std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The loader is installed when this library is linked in: anything that loads a clip by type
// references this file's AudioClip type information, so the linker keeps it.
const bool kLoaderInstalled = (AudioClip::InstallLoader(), true);

}  // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : Object(std::move(name)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
    // Freeing a chunk halts every channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    if (AudioDevice::Ensure()) {
        // The file is opened and closed here: the mixer does not free it when it rejects it.
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            Log::Error("Cannot load the audio clip " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
        float length = ChunkLength(chunk);
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), chunk, length));
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        Log::Error("Cannot open the audio clip " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    float length = WavLength(rw);
    SDL_RWclose(rw);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), nullptr, length));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples, int sampleRate,
                                                  int channels) {
    if (samples.empty() || sampleRate <= 0 || (channels != 1 && channels != 2) ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("An audio clip needs samples, a positive rate and 1 or 2 channels", name);
        return nullptr;
    }
    float length = static_cast<float>(static_cast<double>(samples.size()) / channels / sampleRate);
    if (!AudioDevice::Ensure()) return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), nullptr, length));
    std::vector<uint8_t> wav = WavBytes(samples, sampleRate, channels);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error(std::string("Cannot convert the samples of an audio clip: ") + Mix_GetError(), name);
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), chunk, ChunkLength(chunk)));
}

std::unique_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) file = Resources::FindFile("audio/" + std::string(path), {".wav", ".ogg"});
    if (!file) return nullptr;
    return LoadFile(*file, LastPart(path));
}

void AudioClip::InstallLoader() {
    Resources::RegisterLoader("audio",
                              [](std::string_view path) -> std::unique_ptr<Object> { return LoadResource(path); });
}

}  // namespace engine
