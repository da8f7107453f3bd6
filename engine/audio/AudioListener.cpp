/*
 * Keeps the enabled listeners and the global volume, and has the registered sources recompute
 * their levels when a listener is enabled or disabled or the volume is set.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/ProcessState.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioListener::State AudioListener::state;

namespace {

const ClassStateReset kReset{"engine::AudioListener", AudioListener::state};

}  // namespace

float AudioListener::Volume() { return state.volume; }

void AudioListener::SetVolume(float volume) {
    // NaN is the one value unequal to itself; it becomes 0.
    state.volume = volume == volume ? Mathf::Clamp01(volume) : 0.0f;
    AudioSource::RefreshAllGains();
}

AudioListener* AudioListener::Active() {
    std::erase_if(state.enabled, [](const Ref<AudioListener>& l) { return !l; });
    return state.enabled.empty() ? nullptr : state.enabled.back().Get();
}

void AudioListener::OnEnable() {
    // Removing first keeps one entry per listener and moves a re-enabled one to the back, where
    // Active looks.
    std::erase(state.enabled, Ref<AudioListener>(this));
    state.enabled.emplace_back(this);
    AudioSource::RefreshAllGains();
}

void AudioListener::OnDisable() {
    std::erase(state.enabled, Ref<AudioListener>(this));
    AudioSource::RefreshAllGains();
}

}  // namespace engine
