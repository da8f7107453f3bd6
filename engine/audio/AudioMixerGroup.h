#pragma once
// One group of an audio mixer: a volume in decibels that applies to every source routed to it
// or to a group below it. Owned by its mixer.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(std::string name, std::string path, AudioMixer& mixer, AudioMixerGroup* parent);

    std::string_view TypeName() const override { return "AudioMixerGroup"; }
    std::string_view FullTypeName() const override { return "engine::AudioMixerGroup"; }

    /// "Master", "Master/Music", ...
    const std::string& Path() const { return path_; }
    AudioMixer* Mixer() const;
    AudioMixerGroup* ParentGroup() const { return parent_.Get(); }

    /// -80 (silent) .. 20 dB; values outside are clamped, NaN is refused.
    float VolumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    /// Linear gain of this group and every group above it.
    float Gain() const;

    /// Linear gain of a level in dB; -80 dB and below is silence.
    static float DbToGain(float db);

private:
    std::string path_;
    Ref<AudioMixer> mixer_;
    Ref<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
