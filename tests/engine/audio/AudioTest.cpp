// Clips, sources, mixers and the listener on the silent device tests run with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::vector<int16_t> Tone(float seconds, int rate = 22050) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.1));
    return s;
}

class AudioTest : public testing_support::EngineFixture {
protected:
    AudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // CI sets it; a developer's shell may not
        clip = AudioClip::FromSamples("beep", Tone(0.5f), 22050, 1);
        source = &SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source->SetClip(clip.get());
    }
    ~AudioTest() override { Resources::SetContentRoot({}); }

    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsLoadByResourcePathFromContentAudioFiles) {
    fs::path root = fs::temp_directory_path() / ("zem_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    {
        // A 0.25 s mono WAV written by the samples path, then saved as a file.
        auto bytes = Tone(0.25f, 8000);
        std::ofstream f(root / "audio" / "Blip.wav", std::ios::binary);
        auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        put32(36 + static_cast<uint32_t>(bytes.size() * 2));
        f.write("WAVEfmt ", 8);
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
    EXPECT_EQ(Resources::Load<AudioClip>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load the audio clip"));
    EXPECT_EQ(AudioClip::FromSamples("bad", {}, 22050, 1), nullptr);
    fs::remove_all(root);
}

TEST_F(AudioTest, PlayRestartsOneVoiceAndEndsOnTheRealClock) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(12, 1.0f / 60.0f);
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);
    source->Play();  // again: the same voice from the start
    EXPECT_EQ(source->VoiceCount(), 1);
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-6f);

    Time::SetTimeScale(0.0f);  // sound does not pause with the game
    Step(31, 1.0f / 60.0f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*clip, 0.5f);
    Step(60, 1.0f / 60.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->VoiceCount(), 1);  // the one-shot ended, the loop goes on
    source->PlayOneShot(*clip);
    source->Stop();
    EXPECT_EQ(source->VoiceCount(), 0);

    source->Owner().SetActive(false);
    source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
}

TEST_F(AudioTest, MixerGroupsListenerAndVolumeMultiplyIntoTheChannel) {
    AudioMixer mixer("Music");
    mixer.ExposeVolume("Volume", mixer.Master());
    AudioMixerGroup& songs = mixer.AddGroup("Songs");
    EXPECT_EQ(mixer.FindMatchingGroups("Master").front(), &mixer.Master());
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 2u);
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Songs").front(), &songs);
    EXPECT_TRUE(mixer.FindMatchingGroups("Mast").empty());

    source->SetOutputGroup(&songs);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_NEAR(source->EffectiveGain(), 0.5f, 1e-6f);
    EXPECT_NEAR(source->AppliedGain(), 64.0f / 128.0f, 1e-6f);

    struct Case {
        float db, listener, gain;
    };
    for (const Case c :
         {Case{-6.0206f, 1.0f, 0.25f}, Case{0.0f, 0.5f, 0.25f}, Case{-80.0f, 1.0f, 0.0f}, Case{0.0f, 1.0f, 0.5f}}) {
        ASSERT_TRUE(mixer.SetFloat("Volume", c.db));
        AudioListener::SetVolume(c.listener);
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-4f) << c.db;
        EXPECT_NEAR(source->AppliedGain(), std::round(c.gain * 128.0f) / 128.0f, 1e-6f) << c.db;
    }
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Volume", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Pitch", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Pitch", v));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "exposes no parameter Pitch"));
}

TEST_F(AudioTest, ClipAtAPointPlaysFromAnObjectThatRemovesItself) {
    AudioSource::PlayClipAtPoint(*clip, {1, 2, 3});
    SceneObject* speaker = FindByName("One shot audio");
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->GetComponent<AudioSource>()->IsPlaying());
    Step(29, 1.0f / 60.0f);
    EXPECT_NE(FindByName("One shot audio"), nullptr);
    Step(3, 1.0f / 60.0f);
    EXPECT_EQ(FindByName("One shot audio"), nullptr);
}

}  // namespace
