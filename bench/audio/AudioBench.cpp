// Mixing 32 voices for one second of 48 kHz stereo output, against SDL_mixer's way of doing
// it in the same run.
//
//   BM_Mix32Voices/ours: the engine's VoiceMixer with 32 looping voices of one-second 22.05 kHz
//     mono clips (the game's format), each at its own pitch (0.8 .. 1.3, so every voice
//     resamples with interpolation). The 32 sources circle a listener at 2 to 40 m; every
//     block of 1024 frames (about a game frame) each one's distance roll-off and pan are
//     worked out again (AudioRolloff, StereoPan, PanGains) and handed to the mixer, which
//     glides to them over the block. One iteration is one second of audio (47 blocks + 64
//     frames).
//   BM_Mix32Voices/sdl_channels: what SDL_mixer does for 32 playing channels with a panning
//     effect each: per block and channel, copy the chunk's next frames (already 48 kHz stereo,
//     no resampling, no pitch), scale left and right by the panning (its position effect),
//     and add with SDL_MixAudioFormat at the channel volume.
//
// One iteration is one second of audio, so its time in milliseconds over 10 is the share of one
// core that mixing takes, in per cent (the budget is 3 %: 30 ms).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioSpatial.h"
#include "engine/audio/VoiceMixer.h"

namespace {

using namespace engine;
using detail::MixLevels;
using detail::VoiceMixer;

constexpr int kVoices = 32;
constexpr int kOutputRate = 48000;
constexpr int kClipRate = 22050;
constexpr int kBlock = 1024;

std::vector<int16_t> Clip(int rate, int channels, unsigned seed) {
    std::vector<int16_t> s(static_cast<size_t>(rate * channels));
    unsigned x = seed;
    for (size_t i = 0; i < s.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        const double t = static_cast<double>(i / static_cast<size_t>(channels)) / rate;
        s[i] = static_cast<int16_t>(6000.0 * std::sin(2.0 * M_PI * (110.0 + 40.0 * (seed % 7)) * t) +
                                    static_cast<int>(x >> 20) - 2048);
    }
    return s;
}

/// Where source `v` is at block `b`: circling the listener at its own radius and speed.
Vector3 SourceAt(int v, int b) {
    const float radius = 2.0f + 38.0f * static_cast<float>(v) / kVoices;
    const float angle = 0.05f * static_cast<float>(b * (1 + v % 5)) + static_cast<float>(v);
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

StereoGains Spatial(int v, int b, float& gain) {
    const AudioRolloff rolloff{AudioRolloffMode::Logarithmic, 2.0f, 100.0f};
    const Vector3 at = SourceAt(v, b);
    gain = 0.8f * rolloff.Gain(at.Magnitude());
    return PanGains(StereoPan(Vector3::Zero, Quaternion::Identity, at));
}

void BM_Mix32Voices_Ours(benchmark::State& state) {
    std::vector<std::vector<int16_t>> clips;
    for (unsigned c = 0; c < 4; ++c) clips.push_back(Clip(kClipRate, 1, c + 1));
    VoiceMixer mixer(2, kOutputRate);
    std::vector<VoiceMixer::Id> ids;
    for (int v = 0; v < kVoices; ++v) {
        const auto& clip = clips[static_cast<size_t>(v) % clips.size()];
        const float pitch = 0.8f + 0.5f * static_cast<float>(v) / (kVoices - 1);
        ids.push_back(mixer.Start({clip.data(), kClipRate, 1, kClipRate}, MixLevels{0.5f, 0.5f, pitch}, true));
    }
    std::vector<int16_t> out(static_cast<size_t>(kBlock * 2));
    int block = 0;
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kBlock, ++block) {
            for (int v = 0; v < kVoices; ++v) {
                float gain = 0.0f;
                const StereoGains sides = Spatial(v, block, gain);
                const float pitch = 0.8f + 0.5f * static_cast<float>(v) / (kVoices - 1);
                mixer.Set(ids[static_cast<size_t>(v)], MixLevels{gain * sides.left, gain * sides.right, pitch});
            }
            const int frames = std::min(kBlock, kOutputRate - done);
            std::fill(out.begin(), out.end(), int16_t{0});
            mixer.MixInto(out.data(), frames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["voices"] = static_cast<double>(mixer.BusySlots());
}

void BM_Mix32Voices_SdlChannels(benchmark::State& state) {
    std::vector<std::vector<int16_t>> chunks;
    for (unsigned c = 0; c < 4; ++c) chunks.push_back(Clip(kOutputRate, 2, c + 1));
    std::vector<size_t> positions(kVoices, 0);
    std::vector<int16_t> out(static_cast<size_t>(kBlock * 2)), channel(static_cast<size_t>(kBlock * 2));
    int block = 0;
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kBlock, ++block) {
            const int frames = std::min(kBlock, kOutputRate - done);
            std::fill(out.begin(), out.end(), int16_t{0});
            for (int v = 0; v < kVoices; ++v) {
                float gain = 0.0f;
                const StereoGains sides = Spatial(v, block, gain);
                const auto& chunk = chunks[static_cast<size_t>(v) % chunks.size()];
                size_t& at = positions[static_cast<size_t>(v)];
                for (int i = 0; i < frames; ++i) {  // the chunk's next frames, looping
                    channel[2 * static_cast<size_t>(i)] = chunk[2 * at];
                    channel[2 * static_cast<size_t>(i) + 1] = chunk[2 * at + 1];
                    at = at + 1 == chunk.size() / 2 ? 0 : at + 1;
                }
                const auto left = static_cast<int>(sides.left * 255.0f), right = static_cast<int>(sides.right * 255.0f);
                for (int i = 0; i < frames; ++i) {  // the position effect, as SDL_mixer scales
                    channel[2 * static_cast<size_t>(i)] =
                        static_cast<int16_t>(channel[2 * static_cast<size_t>(i)] * left / 255);
                    channel[2 * static_cast<size_t>(i) + 1] =
                        static_cast<int16_t>(channel[2 * static_cast<size_t>(i) + 1] * right / 255);
                }
                SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(channel.data()),
                                   AUDIO_S16SYS, static_cast<Uint32>(frames * 4),
                                   static_cast<int>(gain * SDL_MIX_MAXVOLUME));
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}

}  // namespace

BENCHMARK(BM_Mix32Voices_Ours)->Name("BM_Mix32Voices/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32Voices_SdlChannels)->Name("BM_Mix32Voices/sdl_channels")->Unit(benchmark::kMillisecond);
