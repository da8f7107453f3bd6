// What the mixer writes, heard through the disk audio driver: roll-off with distance, panning
// from the listener's orientation, pitch, and mixer groups muting one kind of sound only.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/audio/DiskCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::DiskCapture;
using testing_support::StereoCapture;

// Plays looping sine clips through the engine and measures the samples that the output device
// really wrote. A test builds its scene with the fixture's helpers, steps a frame so that the
// changes are applied, and records a short stretch through DiskCapture. Levels per side come from
// Rms, while Amplitude picks out one frequency when pitch or several tones matter. Recording waits
// for real time to pass, so the stretches are kept to fractions of a second.
constexpr int kRate = 22050;

/// One second of a sine at `hz` (a whole number of periods, so it loops without a seam).
std::unique_ptr<AudioClip> ToneClip(const char* name, double hz) {
    std::vector<int16_t> s(kRate);
    // At this rate a 441 Hz tone takes 50 samples a period. The peak of 8000 lets two tones sum to
    // 16000, well below the 16-bit limit, so clipping cannot distort a measurement.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * hz * i / kRate));
    return AudioClip::FromSamples(name, s, kRate, 1);
}

class AudioCaptureTest : public testing_support::EngineFixture {
protected:
    // This sits in SetUp because ASSERT macros cannot be used in a constructor; a fatal failure
    // here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(DiskCapture::Use()) << "the disk audio driver is not available"; }

    // The source keeps a pointer to the clip, so the caller holds the clip for as long as it
    // plays. The spatial blend is left alone: tests about distance or direction set it to 1
    // themselves.
    AudioSource& LoopingSource(const char* name, AudioClip& clip, Vector3 at = {}) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(at);
        auto& source = o.AddComponent<AudioSource>();
        source.SetClip(&clip);
        source.SetLoop(true);
        source.Play();
        return source;
    }
    AudioListener& Listener(float yawDegrees = 0.0f) {
        SceneObject& o = SceneObject::Create("Ears");
        o.GetTransform().SetRotation(Quaternion::Euler(0, yawDegrees, 0));
        return o.AddComponent<AudioListener>();
    }
    /// Moves the source, lets a frame apply it, and records the output.
    StereoCapture At(AudioSource& source, Vector3 position, float seconds = 0.12f) {
        source.GetTransform().SetPosition(position);
        // Without this frame the recording could still hear the source at its old position.
        Step();
        return DiskCapture::Record(seconds);
    }
};

// The level is measured at the distance `near` and again at twice that; expectedRatio is the
// second level divided by the first.
struct RolloffCase {
    AudioRolloffMode mode;
    float minDistance, maxDistance, near, expectedRatio;
};

TEST_F(AudioCaptureTest, ASourceTwiceAsFarIsQuieterByItsRolloffLaw) {
    auto tone = ToneClip("tone", 441.0);
    Listener();
    AudioSource& source = LoopingSource("Speaker", *tone);
    source.SetSpatialBlend(1.0f);
    // In the linear case the gain at 5 m is 17/20 = 0.85 and at 10 m it is 12/20 = 0.6, which
    // gives a ratio of about 0.706. A logarithmic law would give 0.5, so the two modes cannot be
    // confused.
    const RolloffCase cases[] = {
        {AudioRolloffMode::Logarithmic, 2.0f, 100.0f, 5.0f, 0.5f},               // min / d: 2/10 against 2/5
        {AudioRolloffMode::Linear, 2.0f, 22.0f, 5.0f, (22.0f - 10) / (22 - 5)},  // straight down to 22 m
    };
    for (const RolloffCase& c : cases) {
        source.SetRolloffMode(c.mode);
        source.SetMaxDistance(c.maxDistance);
        source.SetMinDistance(c.minDistance);
        const StereoCapture near = At(source, {0, 0, c.near});
        const StereoCapture far = At(source, {0, 0, 2 * c.near});
        // Guards the division below: a silent recording would make the ratio meaningless.
        ASSERT_GT(near.Rms(0), 100.0);
        EXPECT_NEAR(far.Rms(0) / near.Rms(0), c.expectedRatio, 0.02) << static_cast<int>(c.mode);
        EXPECT_NEAR(far.Rms(1), far.Rms(0), 0.02 * far.Rms(0)) << "straight ahead is centred";
        const StereoCapture inside = At(source, {0, 0, 0.5f * c.minDistance});
        // A sine's root mean square is its peak divided by the square root of 2, here about 5657.
        EXPECT_NEAR(inside.Rms(0), 8000.0 / std::sqrt(2.0), 150.0) << "full level inside the minimum distance";
    }
}

struct PanCase {
    float listenerYaw;
    Vector3 source;
    bool rightLouder;
};

TEST_F(AudioCaptureTest, ASourceToTheListenersRightIsLouderInTheRightChannel) {
    auto tone = ToneClip("tone", 441.0);
    AudioListener& ears = Listener();
    AudioSource& source = LoopingSource("Speaker", *tone);
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(10.0f);  // no roll-off here: only the sides differ
    // The frame is left-handed: facing +x (yaw 90), the listener's right is -z.
    const PanCase cases[] = {{0, {5, 0, 0}, true},
                             {0, {-5, 0, 0}, false},
                             {90, {0, 0, -5}, true},
                             {90, {0, 0, 5}, false},
                             {180, {5, 0, 0}, false}};
    for (const PanCase& c : cases) {
        ears.GetTransform().SetRotation(Quaternion::Euler(0, c.listenerYaw, 0));
        const StereoCapture heard = At(source, c.source);
        const double near = c.rightLouder ? heard.Rms(1) : heard.Rms(0);
        const double far = c.rightLouder ? heard.Rms(0) : heard.Rms(1);
        // Full level is about 5657, so the near side must be nearly undiminished while the far
        // side is almost silent.
        EXPECT_GT(near, 5000.0) << c.listenerYaw << " " << c.source.x << "," << c.source.z;
        EXPECT_LT(far, 0.05 * near) << c.listenerYaw << " " << c.source.x << "," << c.source.z;
    }
    // 45 degrees to the right: the pan is sin 45 degrees, the far side at cos(pan * 90 degrees).
    ears.GetTransform().SetRotation(Quaternion::Identity);
    // Two equal legs of about 3.54 m keep the source 5 m away, as in the cases above. The expected
    // left to right ratio is cos(0.707 * 90 degrees), about 0.44.
    const StereoCapture diagonal = At(source, {std::sqrt(12.5f), 0, std::sqrt(12.5f)});
    EXPECT_NEAR(diagonal.Rms(0) / diagonal.Rms(1), std::cos(M_PI / 2 * std::sin(M_PI / 4)), 0.02);
}

TEST_F(AudioCaptureTest, PitchPlaysTheClipFasterAndHigher) {
    auto tone = ToneClip("tone", 441.0);
    AudioSource& source = LoopingSource("Speaker", *tone);
    Step();
    const StereoCapture plain = DiskCapture::Record(0.2f);
    source.SetPitch(1.5f);
    Step();
    const StereoCapture raised = DiskCapture::Record(0.2f);
    // Pitch 1.5 moves 441 Hz to 661.5 Hz. Each recording is tested at both frequencies, so the old
    // tone has to vanish as well as the new one appear.
    EXPECT_GT(plain.Amplitude(441.0), 7000.0);
    EXPECT_LT(plain.Amplitude(661.5), 300.0);
    EXPECT_GT(raised.Amplitude(661.5), 7000.0);
    EXPECT_LT(raised.Amplitude(441.0), 300.0);
}

TEST_F(AudioCaptureTest, MutingTheMusicGroupLeavesEffectsPlaying) {
    AudioMixer music("BGM"), effects("FX");
    music.ExposeVolume("Volume", music.Master());
    effects.ExposeVolume("Volume", effects.Master());
    AudioSource::SetDefaultOutputGroup(&effects.Master());  // what the game's audio manager sets
    auto song = ToneClip("song", 220.5), bang = ToneClip("bang", 882.0);
    // The source is already playing when its group changes; the Step below comes before the first
    // recording.
    LoopingSource("Music", *song).SetOutputGroup(&music.Master());
    LoopingSource("Effect", *bang);  // no group of its own: the default one
    Step();

    const StereoCapture both = DiskCapture::Record(0.2f);
    ASSERT_TRUE(music.SetFloat("Volume", -80.0f));  // "BGM_MUTED"
    // No Step is needed after a mixer change; Record skips the output that may still have been
    // mixed at the old level.
    const StereoCapture effectsOnly = DiskCapture::Record(0.2f);
    // Music goes back to 0 dB before the effects are muted, so that musicOnly can be compared with
    // the level in `both`.
    ASSERT_TRUE(music.SetFloat("Volume", 0.0f));
    ASSERT_TRUE(effects.SetFloat("Volume", -80.0f));  // "FX_MUTED"
    const StereoCapture musicOnly = DiskCapture::Record(0.2f);

    EXPECT_GT(both.Amplitude(220.5), 7000.0);
    EXPECT_GT(both.Amplitude(882.0), 7000.0);
    EXPECT_LT(effectsOnly.Amplitude(220.5), 100.0);
    // The group left playing must keep its level, not merely stay audible.
    EXPECT_NEAR(effectsOnly.Amplitude(882.0), both.Amplitude(882.0), 200.0);
    EXPECT_NEAR(musicOnly.Amplitude(220.5), both.Amplitude(220.5), 200.0);
    EXPECT_LT(musicOnly.Amplitude(882.0), 100.0);
}

}  // namespace
