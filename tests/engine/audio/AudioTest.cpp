// Clips, sources, mixers and the listener on the silent device tests run with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Checks the audio classes without listening to them: clip loading, playback time, gains, voice
// limits and the mixing arithmetic. The fixture supplies a half-second clip and a source that
// points to it, and Step advances playback by a given frame time, so positions and endings can be
// computed exactly. Gains are read twice where it matters, as the source computes them and as the
// device's mixer received them. The last two tests need no scene: one evaluates the roll-off and
// pan formulas, the other mixes small integer buffers whose output can be worked out by hand.
std::vector<int16_t> Tone(float seconds, int rate = 22050) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    // The phase grows by 0.1 radian a sample whatever the rate is, so a period takes about 63
    // samples. The rate changes only the number of samples: 0.5 s at 22050 gives 11025.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.1));
    return s;
}

class AudioTest : public testing_support::EngineFixture {
protected:
    AudioTest() {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // CI sets it; a developer's shell may not
        clip = AudioClip::FromSamples("beep", Tone(0.5f), 22050, 1);
        source = &SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source->SetClip(clip.get());
    }
    // The content root is static and outlives the fixture. Resetting it here also covers a load
    // test that an ASSERT ends early.
    ~AudioTest() override { Resources::SetContentRoot({}); }

    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsLoadByResourcePathFromContentAudioFiles) {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("zem_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    {
        // A 0.25 s mono WAV written by the samples path, then saved as a file.
        auto bytes = Tone(0.25f, 8000);
        // The enclosing block closes this stream, and so flushes the file, before the clip is
        // loaded.
        std::ofstream f(root / "audio" / "Blip.wav", std::ios::binary);
        auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // `bytes` holds 16-bit samples, hence the factor 2. The 36 counts the header after this
        // field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header. With
        // 2000 samples the field is 4036.
        put32(36 + static_cast<uint32_t>(bytes.size() * 2));
        f.write("WAVEfmt ", 8);
        // Format chunk: 16 bytes long, PCM, one channel, 8000 frames a second, 16000 bytes a
        // second, 2 bytes a frame, 16 bits a sample.
        put32(16), put16(1), put16(1), put32(8000), put32(16000), put16(2), put16(16);
        f.write("data", 4);
        put32(static_cast<uint32_t>(bytes.size() * 2));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() * 2));
    }
    std::ofstream(root / "audio" / "Broken.wav") << "not a sound";
    Resources::SetContentRoot(root);

    auto* blip = Resources::Load<AudioClip>("Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->Name(), "Blip");
    EXPECT_NEAR(blip->Length(), 0.25f, 0.01f);
    EXPECT_EQ(Resources::Load<AudioClip>("Blip"), blip);  // loaded once
    EXPECT_EQ(Resources::Load<AudioClip>("Missing"), nullptr);
    // The missing and the unreadable file both give null, and a file that cannot be decoded is
    // reported in the log.
    EXPECT_EQ(Resources::Load<AudioClip>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load the audio clip"));
    EXPECT_EQ(AudioClip::FromSamples("bad", {}, 22050, 1), nullptr);
    fs::remove_all(root);
}

TEST_F(AudioTest, PlayRestartsOneVoiceAndEndsOnTheRealClock) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 12 frames of 1/60 s are 0.2 s.
    Step(12, 1.0f / 60.0f);
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);
    source->Play();  // again: the same voice from the start
    EXPECT_EQ(source->VoiceCount(), 1);
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-6f);

    Time::SetTimeScale(0.0f);  // sound does not pause with the game
    // 31 frames are about 0.517 s, just past the clip's 0.5 s. The time scale stays at zero for
    // the rest of this test, so the later steps depend on unscaled time too.
    Step(31, 1.0f / 60.0f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*clip, 0.5f);
    Step(60, 1.0f / 60.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->VoiceCount(), 1);  // the one-shot ended, the loop goes on
    source->PlayOneShot(*clip);
    // Stop ends the loop and the one-shot together, which is why no voice is left.
    source->Stop();
    EXPECT_EQ(source->VoiceCount(), 0);

    // Pitch runs the clip faster; looping switched on while it plays keeps it going (music
    // started by name and then set to loop).
    source->SetLoop(false);
    source->SetPitch(2.0f);
    source->Play();
    // 6 frames are 0.1 s, and at pitch 2 that covers 0.2 s of the clip.
    Step(6, 1.0f / 60.0f);
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);
    source->SetLoop(true);
    Step(30, 1.0f / 60.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);  // 1.2 s of clip, wrapped at 0.5 s
    source->SetLoop(false);
    // From 0.2 s, ten frames at pitch 2 add about 0.333 s and pass the end at 0.5 s. With looping
    // off again the voice stops there instead of wrapping.
    Step(10, 1.0f / 60.0f);
    EXPECT_FALSE(source->IsPlaying());

    // Playing on an inactive object is refused with a warning.
    source->Owner().SetActive(false);
    source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
}

TEST_F(AudioTest, MixerGroupsListenerAndVolumeMultiplyIntoTheChannel) {
    AudioMixer mixer("Music");
    mixer.ExposeVolume("Volume", mixer.Master());
    AudioMixerGroup& songs = mixer.AddGroup("Songs");
    EXPECT_EQ(mixer.FindMatchingGroups("Master").front(), &mixer.Master());
    // The name matches the master group and also the group beneath it, with the master first.
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 2u);
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Songs").front(), &songs);
    // Matching goes by whole group names, so a mere prefix finds nothing.
    EXPECT_TRUE(mixer.FindMatchingGroups("Mast").empty());

    source->SetOutputGroup(&songs);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_NEAR(source->EffectiveGain(), 0.5f, 1e-6f);
    // EffectiveGain is what the source works out; AppliedGain is what the device's mixer was
    // given. They have to agree without a Step in between.
    EXPECT_NEAR(source->AppliedGain(), 0.5f, 1e-6f);

    struct Case {
        float db, listener, gain;
    };
    // -6.0206 dB is a factor of 0.5, so 0.5 * 0.5 gives 0.25. -80 dB is a factor of 0.0001, which
    // leaves 0.00005 and counts as zero within the tolerance. The last case puts the mixer at 0 dB
    // and the static listener volume back at 1.
    for (const Case c :
         {Case{-6.0206f, 1.0f, 0.25f}, Case{0.0f, 0.5f, 0.25f}, Case{-80.0f, 1.0f, 0.0f}, Case{0.0f, 1.0f, 0.5f}}) {
        ASSERT_TRUE(mixer.SetFloat("Volume", c.db));
        AudioListener::SetVolume(c.listener);
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-4f) << c.db;
        EXPECT_NEAR(source->AppliedGain(), c.gain, 1e-4f) << c.db;
    }
    // Starts at 1 so that reading 0 proves GetFloat wrote the value.
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Volume", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Pitch", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Pitch", v));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "exposes no parameter Pitch"));
}

TEST_F(AudioTest, ClipAtAPointPlaysFromAnObjectThatRemovesItself) {
    SceneObject::Create("Ears").AddComponent<AudioListener>();
    AudioSource::PlayClipAtPoint(*clip, {0, 0, 10});
    SceneObject* speaker = FindByName("One shot audio");
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_NEAR(speaker->GetComponent<AudioSource>()->EffectiveGain(), 0.1f, 1e-6f);  // 1 m / 10 m
    // 29 frames are about 0.483 s, so the half-second clip is still playing; three more reach
    // about 0.533 s, by which time the object must be gone.
    Step(29, 1.0f / 60.0f);
    EXPECT_NE(FindByName("One shot audio"), nullptr);
    Step(3, 1.0f / 60.0f);
    EXPECT_EQ(FindByName("One shot audio"), nullptr);
}

TEST_F(AudioTest, TheVoiceCapDropsTheQuietestVoiceTheNewOneIncluded) {
    SceneObject::Create("Ears").AddComponent<AudioListener>();
    auto speaker = [&](const char* name, float volume, float distance) -> AudioSource& {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({0, 0, distance});
        auto& s = o.AddComponent<AudioSource>();
        s.SetClip(clip.get());
        s.SetLoop(true);
        s.SetVolume(volume);
        // Sources at distance 0 are not spatial, so their gain is their volume alone.
        s.SetSpatialBlend(distance > 0.0f ? 1.0f : 0.0f);
        return s;
    };
    AudioSettings::SetMaxVoices(3);
    AudioSource& loud = speaker("Loud", 0.9f, 0);
    AudioSource& soft = speaker("Soft", 0.3f, 0);
    AudioSource& far = speaker("Far", 1.0f, 50);  // full volume, but 50 m away: 0.02
    AudioSource& mid = speaker("Mid", 0.6f, 0);
    AudioSource& faint = speaker("Faint", 0.1f, 0);
    for (AudioSource* s : {&loud, &soft, &far}) s->Play();
    EXPECT_EQ(AudioSettings::PlayingVoices(), 3);

    // Mid at 0.6 is a fourth voice under a cap of 3. Far has the highest volume but the lowest
    // gain, so the choice must go by what is heard.
    mid.Play();  // the far one is the quietest heard
    EXPECT_FALSE(far.IsPlaying());
    // A source without a voice reports -1, which sets it apart from one playing at gain 0.
    EXPECT_EQ(far.AppliedGain(), -1.0f);
    faint.Play();  // quieter than everything playing: it is the one dropped
    EXPECT_FALSE(faint.IsPlaying());
    for (AudioSource* s : {&loud, &soft, &mid}) EXPECT_TRUE(s->IsPlaying()) << s->Owner().Name();
    EXPECT_NEAR(mid.AppliedGain(), 0.6f, 1e-6f);  // the silent device's mixer has it

    // One-shots count against the cap like other voices: 0.9 * 0.5 = 0.45 beats Soft's 0.3.
    loud.PlayOneShot(*clip, 0.5f);  // 0.45: louder than the soft one
    EXPECT_FALSE(soft.IsPlaying());
    EXPECT_EQ(loud.VoiceCount(), 2);
    // The cap works on voices, not sources: Loud keeps its loop at 0.9 but loses its own one-shot
    // at 0.45, along with Mid at 0.6.
    AudioSettings::SetMaxVoices(1);  // lowering the cap keeps the loudest
    EXPECT_EQ(AudioSettings::PlayingVoices(), 1);
    EXPECT_TRUE(loud.IsPlaying());
    EXPECT_EQ(loud.VoiceCount(), 1);
    EXPECT_FALSE(mid.IsPlaying());
}

TEST(AudioSpatialTest, RolloffAndPanFollowTheirLaws) {
    struct Case {
        AudioRolloffMode mode;
        float distance, gain;
    };
    const AudioRolloff log{AudioRolloffMode::Logarithmic, 2.0f, 50.0f};
    const AudioRolloff line{AudioRolloffMode::Linear, 2.0f, 50.0f};
    // Logarithmic gain is 2 / distance, held at 1 up to 2 m and at 2/50 = 0.04 from 50 m on, so it
    // never reaches zero. Linear gain falls from 1 at 2 m to 0 at 50 m: at 26 m it is 24/48 = 0.5.
    for (const Case c : {Case{log.mode, 0, 1}, Case{log.mode, 2, 1}, Case{log.mode, 4, 0.5f}, Case{log.mode, 20, 0.1f},
                         Case{log.mode, 50, 0.04f}, Case{log.mode, 500, 0.04f}, Case{line.mode, 1, 1},
                         Case{line.mode, 26, 0.5f}, Case{line.mode, 50, 0}, Case{line.mode, 80, 0}}) {
        const AudioRolloff& r = c.mode == AudioRolloffMode::Linear ? line : log;
        EXPECT_NEAR(r.Gain(c.distance), c.gain, 1e-6f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
    EXPECT_EQ(log.Gain(std::nanf("")), 0.04f);  // a broken distance counts as far away

    const Quaternion facingX = Quaternion::Euler(0, 90, 0);  // right is then -z
    EXPECT_NEAR(StereoPan({}, Quaternion::Identity, {3, 0, 0}), 1.0f, 1e-6f);
    EXPECT_NEAR(StereoPan({}, facingX, {0, 0, -3}), 1.0f, 1e-5f);
    // The pan depends on the direction from the listener, not on world position: this source is
    // straight ahead of a listener that is off the origin.
    EXPECT_NEAR(StereoPan({1, 0, 1}, Quaternion::Identity, {1, 0, 9}), 0.0f, 1e-6f);
    // With no offset there is no direction, and the result must be the centre, not a NaN from
    // dividing by zero length.
    EXPECT_EQ(StereoPan({1, 2, 3}, Quaternion::Identity, {1, 2, 3}), 0.0f);  // at the listener
    // A centred source plays at full gain on both sides. Panning lowers only the far side: at -0.5
    // the right gain is cos 45 degrees, about 0.707, while the left stays at 1.
    EXPECT_NEAR(PanGains(0).left, 1.0f, 1e-6f);
    EXPECT_NEAR(PanGains(0).right, 1.0f, 1e-6f);
    EXPECT_NEAR(PanGains(1).left, 0.0f, 1e-6f);
    EXPECT_NEAR(PanGains(-0.5f).right, std::cos(Mathf::PI / 4), 1e-6f);
    EXPECT_EQ(PanGains(-0.5f).left, 1.0f);
}

TEST(VoiceMixerTest, AddsVoicesAtTheirGainsAndRateAndFadesStoppedOnesOut) {
    using detail::MixLevels;
    using detail::VoiceMixer;
    const std::vector<int16_t> ramp{0, 1000, 2000, 3000};  // mono, 4 frames
    VoiceMixer mixer(2, 22050);
    // The levels are left gain, right gain and rate. The voice is handed a pointer to the samples,
    // so `ramp` has to outlive it.
    auto id = mixer.Start({ramp.data(), 4, 1, 22050}, MixLevels{1.0f, 0.5f, 0.5f}, true);
    std::vector<int16_t> out(2 * 8, 0);
    mixer.MixInto(out.data(), 8);
    // Half speed reads between the frames; past the last one it wraps to the first.
    const std::vector<int16_t> left{0, 500, 1000, 1500, 2000, 2500, 3000, 1500};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[2 * i], left[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(out[2 * i + 1], left[static_cast<size_t>(i)] / 2) << i;
    }

    const std::vector<int16_t> loud(16, 30000);
    auto once = mixer.Start({loud.data(), 16, 1, 22050}, MixLevels{1.5f, 1.5f, 1.0f}, false);
    std::fill(out.begin(), out.end(), 0);
    mixer.MixInto(out.data(), 8);
    // 30000 * 1.5 is 45000 before the ramp is even added, beyond what 16 bits hold.
    EXPECT_EQ(out[2], 32767);  // saturates instead of wrapping round
    mixer.MixInto(out.data(), 8);
    EXPECT_FALSE(mixer.Playing(once));  // 16 frames played, not looping: over

    mixer.Stop(id);  // fades out over the next block, then frees the slot
    std::vector<int16_t> fade(2 * VoiceMixer::kBlockFrames, 0);
    mixer.MixInto(fade.data(), VoiceMixer::kBlockFrames);
    // By now 24 output frames at half rate have taken the ramp through three whole loops, back to
    // its first sample. That sample is 0, so a later frame is examined to show that the voice is
    // still fading.
    EXPECT_NE(fade[2 * 3], 0);
    // The last frame's left side must be close to zero, so that freeing the slot makes no click.
    EXPECT_LE(std::abs(fade[fade.size() - 2]), 30);
    EXPECT_EQ(mixer.BusySlots(), 0);
    mixer.Set(id, MixLevels{});  // stale ids are ignored

    id = mixer.Start({ramp.data(), 4, 1, 22050}, MixLevels{}, true);
    // Ends voices by the sample pointer they read, at once and without a fade, since the samples
    // may be about to go away.
    mixer.StopReading(ramp.data());
    EXPECT_FALSE(mixer.Playing(id));
    // Starting without sample data gives an id that tests as false.
    EXPECT_FALSE(mixer.Start({nullptr, 4, 1, 22050}, MixLevels{}, true));
}

}  // namespace
