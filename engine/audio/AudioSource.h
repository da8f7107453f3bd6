#pragma once
// A sound player on a scene object. Play starts its clip (restarting it when it already
// plays: one voice, never two); PlayOneShot adds an independent voice of another clip; Stop
// ends both. Output goes through a mixer group: its own, else the default group (which the
// game's audio manager points at its effects mixer). The loudness is the source volume times
// the group gains times the listener volume, times the distance roll-off for a spatial
// source. Whether it plays is tracked on the real clock (time scale does not pause sound), so
// IsPlaying is the same with or without a device. Disabling the source or deactivating its
// object stops it.
//
// Spatial sound: with a spatial blend above 0 the source is heard from where its object is,
// relative to the active AudioListener: quieter with distance by its roll-off (logarithmic or
// linear between the minimum and maximum distance) and panned left or right by the
// listener's orientation; the blend mixes that with the plain (2D) level and centre. The
// levels follow the object and the listener every frame. Pitch changes the playback rate of
// every voice of the source (an engine note rising with its revs).

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/VoiceRegistry.h"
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
    /// Whether the Play voice loops; changing it applies to a voice already playing too.
    bool Loop() const { return loop_; }
    void SetLoop(bool v);
    bool Mute() const { return mute_; }
    void SetMute(bool v);
    /// Play the clip when the source becomes enabled.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    AudioMixerGroup* OutputGroup() const { return output_.Get(); }
    void SetOutputGroup(AudioMixerGroup* g);

    /// Playback rate, 1 = as recorded; 0.05..4 (clamped, non-finite counts as 1). Applies at
    /// once to every voice of the source.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// 0 = plain (2D: no roll-off, centred), 1 = fully spatial; clamped to 0..1.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    /// Roll-off of a spatial source; distances are clamped to minimum > 0 and maximum >= minimum.
    const AudioRolloff& Rolloff() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode);
    void SetMinDistance(float metres);
    void SetMaxDistance(float metres);

    /// Starts the clip from its beginning; a source without a clip does nothing, a disabled
    /// one warns.
    void Play();
    void Stop();
    /// Plays `clip` once beside whatever plays, scaled by `volumeScale`.
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);

    /// The clip started by Play is still playing (the voice cap may have dropped it).
    bool IsPlaying() const;
    /// Seconds into the clip started by Play (0 when not playing); pitch makes it run faster.
    float PlaybackTime() const;
    /// Voices still playing: the Play one and the one-shots.
    int VoiceCount() const;
    /// Loudness 0..1 that the voices get now, distance roll-off included, panning not.
    float EffectiveGain() const;
    /// -1 (left) .. 1 (right): where the source sits for the listener now.
    float EffectivePan() const;
    /// Loudness the mixer gives the Play voice, -1 when nothing mixes it (no device, or not
    /// playing).
    float AppliedGain() const;

    /// Plays `clip` at a world position from a temporary spatial source that removes itself
    /// when the clip ends; it rolls off with the default distances (logarithmic, 1 to 500 m).
    static void PlayClipAtPoint(AudioClip& clip, Vector3 position, float volume = 1.0f);
    /// Re-applies gains to every playing voice (after a mixer or listener change).
    static void RefreshAllGains();

    /// Where sources without an output group of their own play through (none by default: then
    /// only the listener volume applies). The game points it at its effects mixer, so its
    /// mute switch reaches every effect.
    static AudioMixerGroup* DefaultOutputGroup();
    static void SetDefaultOutputGroup(AudioMixerGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    /// Follows the object and the listener while a spatial source plays.
    void OnLateUpdate() override;

    /// Class-level state, reset as a whole by the process-state registry.
    struct State {
        std::vector<AudioSource*> playing;
        Ref<AudioMixerGroup> defaultOutput;
    };
    static State state;

private:
    struct Shot {
        detail::VoiceRegistry::Id voice = 0;
        float scale = 1.0f;
    };

    detail::VoiceLevels Levels(float scale) const;
    void ApplyGains();
    void Register();
    void Unregister();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    Ref<AudioMixerGroup> output_;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    AudioRolloff rolloff_;
    detail::VoiceRegistry::Id main_ = 0;
    std::vector<Shot> shots_;
    bool registered_ = false;
};

}  // namespace engine
