#pragma once
// A sound decoded into the output format, ready to play. A run-time asset: loaded by resource
// path (a WAV or OGG file at content/<path> or content/audio/<path>), from a file, or made
// from samples in code. Its name is the last part of its path. When no sound output can be
// opened at all a clip keeps its length (WAV) and plays silently.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

struct Mix_Chunk;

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
    bool IsDecoded() const { return chunk_ != nullptr; }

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

    /// The decoded samples, for the audio device; nullptr when silent.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length);

    Mix_Chunk* chunk_;
    float length_;
};

}  // namespace engine
