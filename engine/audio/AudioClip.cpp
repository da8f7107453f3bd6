/*
 * Turns sound files or raw samples into 16-bit clips of one or two channels. LoadFile tries the
 * WAV decoder first, which needs no sound output, and opens the device only when that fails. Both
 * decoders pass through ToS16, which settles the sample format and channel count. A finished clip
 * lends its samples to the mixer by pointer, so its destructor stops the voices that read them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceRegistry.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using detail::AudioDevice;

/// Decoded samples converted to signed 16-bit at their own rate, with at most two channels.
bool ToS16(const SDL_AudioSpec& source, const Uint8* data, Uint32 bytes, std::vector<int16_t>& out, int& channels) {
    // Callers divide by the channel count and rate to get a length, so neither may be zero.
    if (source.channels < 1 || source.freq <= 0) return false;
    channels = source.channels > 2 ? 2 : source.channels;
    SDL_AudioCVT cvt;
    // The same rate is given on both sides, so only format and channels change. The result is
    // negative on failure, 0 when the data already fits and 1 when it must be converted.
    const int needed = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS,
                                         static_cast<Uint8>(channels), source.freq);
    if (needed < 0) return false;
    // SDL converts in place and may need len_mult times the input size on the way, for instance
    // when 8-bit samples widen to 16-bit.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    size_t converted = bytes;
    if (needed == 1) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    // The integer division drops an incomplete last frame: 10 bytes of stereo at 4 bytes a frame
    // give 2 frames, so 4 samples.
    out.resize(converted / frameBytes * static_cast<size_t>(channels));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    // Having no samples counts as a failure, so a WAV without a whole frame is passed on to the
    // second decoder.
    return !out.empty();
}

/// A WAV file, decoded without a sound output.
bool DecodeWav(SDL_RWops* rw, std::vector<int16_t>& out, int& rate, int& channels) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 0 leaves the stream open on success and failure alike, since LoadFile may rewind it for
    // the other decoder and closes it itself.
    if (!SDL_LoadWAV_RW(rw, 0, &wav, &data, &bytes)) return false;
    const bool ok = ToS16(wav, data, bytes, out, channels);
    SDL_FreeWAV(data);
    rate = wav.freq;
    return ok;
}

/// Anything else the sound output's decoder reads (OGG), in the output's format.
bool DecodeWithMixer(SDL_RWops* rw, std::vector<int16_t>& out, int& rate, int& channels) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    if (!chunk) return false;
    SDL_AudioSpec output{};
    // The chunk arrives already converted to the output's format, so the device's settings
    // describe it, not the file's. ToS16 then only folds extra channels and copies the samples out
    // before the chunk is freed.
    output.freq = AudioDevice::Frequency();
    output.format = AUDIO_S16SYS;
    output.channels = static_cast<Uint8>(AudioDevice::Channels());
    const bool ok = ToS16(output, chunk->abuf, chunk->alen, out, channels);
    Mix_FreeChunk(chunk);
    rate = output.freq;
    return ok;
}

// "ui/click" gives "click"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The loader is installed when this library is linked in: anything that loads a clip by type
// references this file's AudioClip type information, so the linker keeps it.
const bool kLoaderInstalled = (AudioClip::InstallLoader(), true);

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int rate, int channels, float length)
    : Object(std::move(name)), samples_(std::move(samples)), rate_(rate), channels_(channels), length_(length) {}

AudioClip::~AudioClip() {
    // Every voice reading the samples ends before they are freed.
    detail::VoiceRegistry::StopClip(*this);
}

detail::VoiceSamples AudioClip::Samples() const {
    if (samples_.empty() || channels_ <= 0) return {};
    // The count is in frames, not samples: 88200 stereo samples are 44100 frames. The pointer is
    // borrowed and valid only while the clip lives.
    return detail::VoiceSamples{samples_.data(), static_cast<int>(samples_.size()) / channels_, channels_, rate_};
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    // The file is opened and closed here: the decoders do not free what they reject.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        Log::Error("Cannot open the audio clip " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<int16_t> samples;
    int rate = 0, channels = 0;
    bool decoded = DecodeWav(rw, samples, rate, channels);
    bool silent = false;
    if (!decoded) {
        // The WAV attempt has already read from the stream, so the second decoder must start again
        // from the beginning.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        if (AudioDevice::Ensure())
            decoded = DecodeWithMixer(rw, samples, rate, channels);
        else
            silent = true;  // no sound output to decode it with: it plays silently
    }
    // Copied before the stream is closed, because later SDL calls may overwrite the error text.
    const std::string error = decoded || silent ? std::string() : Mix_GetError();
    SDL_RWclose(rw);
    // Without an output, a file the WAV decoder rejected still yields a clip, not nullptr, so
    // callers must use IsDecoded to tell whether it holds sound.
    if (silent) return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), {}, 0, 0, 0.0f));
    if (!decoded) {
        Log::Error("Cannot load the audio clip " + file.string() + ": " + error);
        return nullptr;
    }
    // A successful decode guarantees samples, a positive rate and 1 or 2 channels, so the division
    // is defined: 88200 samples / 2 channels / 44100 Hz is 1 second.
    const float length = static_cast<float>(static_cast<double>(samples.size()) / channels / rate);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), rate, channels, length));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples, int sampleRate,
                                                  int channels) {
    // The last test rejects partial frames, such as 5 samples for 2 channels.
    if (samples.empty() || sampleRate <= 0 || (channels != 1 && channels != 2) ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("An audio clip needs samples, a positive rate and 1 or 2 channels", name);
        return nullptr;
    }
    const float length = static_cast<float>(static_cast<double>(samples.size()) / channels / sampleRate);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), samples, sampleRate, channels, length));
}

std::unique_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    auto file = Resources::FindFile(path, {".wav", ".ogg"});
    // The audio folder is searched only when the plain path finds nothing, so a file at the plain
    // path wins.
    if (!file) file = Resources::FindFile("audio/" + std::string(path), {".wav", ".ogg"});
    if (!file) return nullptr;
    return LoadFile(*file, LastPart(path));
}

void AudioClip::InstallLoader() {
    Resources::RegisterLoader("audio",
                              [](std::string_view path) -> std::unique_ptr<Object> { return LoadResource(path); });
}

}  // namespace engine
