#pragma once
// A sound decoded into 16-bit samples, ready to play. A run-time asset: loaded by resource
// path (a WAV or OGG file at content/<path> or content/audio/<path>), from a file, or made
// from samples in code. Its name is the last part of its path.
//
// A WAV keeps its own rate and its channels (more than two are mixed down to two); the mixer
// converts the rate as it plays, so a loop stays seamless at its seam. WAV decoding needs no
// sound output, so WAV clips are decoded (and keep their length) even when no device opens;
// they then play silently. An OGG is decoded by the sound output into its format, and keeps
// no length when no output could be opened.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string_view TypeName() const override { return "AudioClip"; }
    std::string_view FullTypeName() const override { return "engine::AudioClip"; }

    /// Length in seconds.
    float Length() const { return length_; }
    /// True when the clip holds samples the mixer can play.
    bool IsDecoded() const { return !samples_.empty(); }
    /// Frames per second and interleaved channels (1 or 2) of the samples; 0 when not decoded.
    int Frequency() const { return rate_; }
    int Channels() const { return channels_; }

    /// Decodes a WAV or OGG file; nullptr (and an error line) when it cannot.
    static std::unique_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);
    /// A clip from 16-bit signed PCM, `channels` interleaved (1 or 2); nullptr for bad input.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, const std::vector<int16_t>& samples, int sampleRate,
                                                  int channels);
    /// The file for a resource path: content/<path> or content/audio/<path>, .wav then .ogg.
    static std::unique_ptr<AudioClip> LoadResource(std::string_view path);
    /// Makes Resources::Load<AudioClip>(path) find clip files. Done at start-up by this
    /// library; calling it again is harmless.
    static void InstallLoader();

    /// The decoded samples, for the mixer; empty when silent.
    detail::VoiceSamples Samples() const;

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int rate, int channels, float length);

    std::vector<int16_t> samples_;
    int rate_;
    int channels_;
    float length_;
};

}  // namespace engine
