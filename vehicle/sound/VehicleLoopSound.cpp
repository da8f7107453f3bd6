/*
 * Runs one looping source from the level and pitch a derived class passes to Drive. OnCreate must
 * have made the source first, or Drive does nothing. The smoothed level is kept between calls and
 * decides both the volume and when playback starts or stops.
 */
#include "vehicle/sound/VehicleLoopSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "vehicle/sound/VehicleAudio.h"

namespace vehicle {

namespace {

/// Below this the loop is not worth a voice.
constexpr float kSilent = 0.005f;

}  // namespace

VehicleLoopSound::VehicleLoopSound(float attackPerSecond, float releasePerSecond)
    : attack(attackPerSecond), release(releasePerSecond) {}

void VehicleLoopSound::OnCreate() {
    if (!source_) source_ = &AddVehicleAudioSource(Owner());
    source_->SetLoop(true);
}

void VehicleLoopSound::OnDisable() {
    // Starting again from zero makes the loop fade in when it is next driven.
    level_ = 0.0f;
    if (engine::AudioSource* source = source_.Get()) source->Stop();
}

void VehicleLoopSound::Drive(float level, float pitch) {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    // The clip may be swapped or cleared at any time; the old one stops before the change.
    if (source->Clip() != clip.Get()) {
        source->Stop();
        source->SetClip(clip.Get());
    }
    if (!clip) return;
    const float target = std::isfinite(level) ? engine::Mathf::Clamp01(level) : 0.0f;
    const float dt = std::max(engine::Time::DeltaTime(), 0.0f);
    // At attack 8 and a 0.02 s frame the level rises by at most 0.16.
    level_ = engine::Mathf::MoveTowards(level_, target, (target > level_ ? attack : release) * dt);
    source->SetPitch(pitch);
    source->SetVolume(level_);
    if (level_ > kSilent && !source->IsPlaying() && source->IsActiveAndEnabled()) {
        source->Play();
    } else if (level_ <= kSilent && source->IsPlaying()) {
        source->Stop();
    }
}

}  // namespace vehicle
