/*
 * Synthesises short mono clips from sine tones and white noise. DemoSound picks a signal function
 * by name, Render samples it into 16-bit values, and the result is wrapped as a clip at the same
 * rate. Seeds are fixed, so a name gives the same noise on each call.
 */
#include "content/demo/DemoSounds.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"

namespace content {

namespace {

constexpr int kRate = 22050;

/// Samples of `seconds` from a signal in -1..1 of time and white noise.
std::vector<int16_t> Render(float seconds, unsigned seed, const std::function<float(float t, float noise)>& signal) {
    engine::Rng rng(seed);
    const int n = static_cast<int>(seconds * kRate);
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One noise value is drawn per sample, in time order. Signals may overshoot, so the clamp
        // comes before scaling; 30000 then stays inside the 16-bit limit of 32767.
        const float v = engine::Mathf::Clamp(signal(t, rng.Range(-1.0f, 1.0f)), -1.0f, 1.0f);
        out[static_cast<size_t>(i)] = static_cast<int16_t>(v * 30000.0f);
    }
    return out;
}

float Sine(float hz, float t) { return std::sin(2.0f * engine::Mathf::PI * hz * t); }

}  // namespace

std::unique_ptr<engine::AudioClip> DemoSound(const std::string& name) {
    std::vector<int16_t> samples;
    if (name == "skrejet") {
        float low = 0.0f;
        // `low` is a running low-pass of the noise, kept between samples by the reference capture,
        // so it relies on Render calling in order. The last factor drops below 1 after t = 0.575
        // and fades the final 0.125 s to avoid a click.
        samples = Render(0.7f, 3, [&](float t, float noise) {
            low += (noise - low) * 0.35f;
            const float rasp = 0.6f + 0.4f * Sine(37.0f, t);
            return low * rasp * 0.9f * std::fmin(1.0f, (0.7f - t) * 8.0f);
        });
    } else if (name == "bum") {
        samples = Render(0.35f, 5, [](float t, float noise) {
            return (Sine(70.0f, t) * 0.9f + noise * 0.15f) * std::exp(-t * 12.0f);
        });
    } else if (name == "explo") {
        float low = 0.0f;
        samples = Render(1.0f, 7, [&](float t, float noise) {
            // The smaller step of 0.12 lets less high noise through than the scrape's 0.35, for a
            // deeper rumble.
            low += (noise - low) * 0.12f;
            return (low * 2.2f + Sine(48.0f, t) * 0.4f) * std::exp(-t * 3.5f);
        });
    } else if (name == "obstacle") {
        samples = Render(0.45f, 9, [](float t, float noise) {
            const float ring = Sine(420.0f, t) * 0.4f + Sine(690.0f, t) * 0.3f + Sine(1130.0f, t) * 0.2f;
            // The noise decays far faster than the tones, leaving a short crack followed by
            // ringing.
            return (ring + noise * std::exp(-t * 40.0f)) * std::exp(-t * 7.0f);
        });
    } else {
        return nullptr;
    }
    return engine::AudioClip::FromSamples(name, samples, kRate, 1);
}

}  // namespace content
