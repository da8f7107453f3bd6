/*
 * Computes loudness through a tree of volume groups. The mixer owns its groups in one flat list;
 * the tree exists only in each group's parent reference and path string. SetFloat finds the group
 * bound to a parameter name and calls its SetVolumeDb, which stores the level and has the
 * registered sources recompute. Gains are not cached: Gain walks up to the root on each call.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::string path, AudioMixer& mixer, AudioMixerGroup* parent)
    : Object(std::move(name)), path_(std::move(path)), mixer_(&mixer), parent_(parent) {}

AudioMixer* AudioMixerGroup::Mixer() const { return mixer_.Get(); }

void AudioMixerGroup::SetVolumeDb(float db) {
    if (!(db == db)) {
        Log::Warning("A mixer volume cannot be NaN", Name());
        return;
    }
    volumeDb_ = Mathf::Clamp(db, -80.0f, 20.0f);
    AudioSource::RefreshAllGains();
}

// Each 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10. The floor is exactly 0,
// not 0.0001.
float AudioMixerGroup::DbToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixerGroup::Gain() const {
    float g = DbToGain(volumeDb_);
    // Levels in dB add up when gains multiply: -20 here under a parent at -20 gives 0.1 * 0.1 =
    // 0.01.
    for (const AudioMixerGroup* p = ParentGroup(); p; p = p->ParentGroup()) g *= DbToGain(p->volumeDb_);
    return g;
}

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    // Master() returns the front of the list, so this group has to be the first one added.
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", "Master", *this, nullptr));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    AudioMixerGroup& p = parent ? *parent : Master();
    std::string path = p.Path() + "/" + name;
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), std::move(path), *this, &p));
    return *groups_.back();
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    for (auto& [n, g] : exposed_)
        if (n == parameter) {
            // A name that is already exposed moves to the new group, so each name has one entry.
            g = &group;
            return;
        }
    exposed_.emplace_back(std::move(parameter), Ref<AudioMixerGroup>(&group));
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    for (auto& [n, g] : exposed_)
        if (n == parameter && g) {
            if (!(value == value)) {
                Log::Warning("A mixer parameter cannot be set to NaN: " + n, Name());
                return false;
            }
            g->SetVolumeDb(value);
            return true;
        }
    Log::Warning("The mixer exposes no parameter " + std::string(parameter), Name());
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    for (const auto& [n, g] : exposed_)
        if (n == parameter && g) {
            value = g->VolumeDb();
            return true;
        }
    return false;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_) {
        // The prefix must be followed by a slash, so "Master/Mus" does not match "Master/Music".
        std::string_view p = g->Path();
        if (p == subPath ||
            (p.size() > subPath.size() && p.substr(0, subPath.size()) == subPath && p[subPath.size()] == '/'))
            out.push_back(g.get());
    }
    return out;
}

}  // namespace engine
