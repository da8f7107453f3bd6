#pragma once
// A mixer asset: a tree of groups under "Master", and named float parameters exposed to code
// (each drives the volume of one group in dB). Content builds mixers in code and registers
// them under resource paths; sources route their output to one of its groups.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioMixer final : public Object {
public:
    /// A mixer with its "Master" group.
    explicit AudioMixer(std::string name);
    ~AudioMixer() override;

    std::string_view TypeName() const override { return "AudioMixer"; }
    std::string_view FullTypeName() const override { return "engine::AudioMixer"; }

    AudioMixerGroup& Master() { return *groups_.front(); }
    /// A new group under `parent` (the master group when null).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    /// Exposes the volume of `group` under `parameter` ("Volume").
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);

    /// Sets an exposed parameter; false (and a warning) for an unknown name or NaN.
    bool SetFloat(std::string_view parameter, float value);
    /// Reads an exposed parameter; false for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;

    /// Groups whose path is `subPath` or lies below it ("Master" matches every group), in
    /// creation order, so the first is the closest match.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::pair<std::string, Ref<AudioMixerGroup>>> exposed_;
};

}  // namespace engine
