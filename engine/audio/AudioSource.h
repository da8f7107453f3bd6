#pragma once
// A sound player on a scene object. Play starts its clip (restarting it when it already
// plays: one voice, never two); PlayOneShot adds an independent voice of another clip; Stop
// ends both. Output goes through an optional mixer group; the loudness is the source volume
// times the group gains times the listener volume. Whether it plays is tracked on the real
// clock (time scale does not pause sound), so IsPlaying is the same with or without a device.
// Disabling the source or deactivating its object stops it.

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    /// Copies the settings; the copy is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* Clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip) { clip_ = clip; }
    /// 0..1 (clamped).
    float Volume() const { return volume_; }
    void SetVolume(float v);
    bool Loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool Mute() const { return mute_; }
    void SetMute(bool v);
    /// Play the clip when the source becomes enabled.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    AudioMixerGroup* OutputGroup() const { return output_.Get(); }
    void SetOutputGroup(AudioMixerGroup* g);

    /// Starts the clip from its beginning; a source without a clip does nothing, a disabled
    /// one warns.
    void Play();
    void Stop();
    /// Plays `clip` once beside whatever plays, scaled by `volumeScale`.
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);

    /// The clip started by Play is still playing.
    bool IsPlaying() const;
    /// Seconds into the clip started by Play (0 when not playing).
    float PlaybackTime() const;
    /// Voices still playing: the Play one and the one-shots.
    int VoiceCount() const;
    /// Loudness 0..1 that the voices get now.
    float EffectiveGain() const;
    /// Loudness applied by the mixer to the Play voice, -1 when it has no channel (silent).
    float AppliedGain() const;

    /// Plays `clip` at a world position from a temporary object that removes itself when the
    /// clip ends. Sounds are not attenuated by distance.
    static void PlayClipAtPoint(AudioClip& clip, Vector3 position, float volume = 1.0f);
    /// Re-applies gains to every playing voice (after a mixer or listener change).
    static void RefreshAllGains();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        detail::AudioDevice::Voice device;
        double start = 0.0;
        float length = 0.0f;
        bool loop = false;
        float scale = 1.0f;
        bool Playing(double now) const { return loop || now - start < length; }
    };

    void ApplyGains();
    void Register();
    void Unregister();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    Ref<AudioMixerGroup> output_;
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool registered_ = false;
};

}  // namespace engine
