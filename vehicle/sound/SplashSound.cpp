/*
 * Plays a one-shot whose volume follows the entry speed. The parameterless Splash and PlayFor both
 * take the speed from BodySpeed and end in Splash(float), which alone checks the clip, source and
 * interval.
 */
#include "vehicle/sound/SplashSound.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/sound/VehicleAudio.h"

namespace vehicle {

using engine::Mathf;

void SplashSound::OnCreate() {
    if (!source_) source_ = &AddVehicleAudioSource(Owner());
}

bool SplashSound::Splash(float entrySpeed) {
    engine::AudioSource* source = source_.Get();
    if (!clip || !source || !source->IsActiveAndEnabled()) return false;
    const float now = engine::Time::GameTime();
    if (now - lastTime_ < minInterval) return false;
    // Direction does not matter, and a non-finite speed counts as 0, so it still sounds. With the
    // defaults, 8 m/s is halfway from 1 to 15 and gives volume 0.65.
    const float speed = std::isfinite(entrySpeed) ? std::fabs(entrySpeed) : 0.0f;
    lastVolume_ = Mathf::Lerp(minVolume, 1.0f, Mathf::InverseLerp(slowSpeed, fastSpeed, speed));
    lastTime_ = now;
    source->PlayOneShot(*clip, lastVolume_);
    return true;
}

float SplashSound::BodySpeed() const {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    return body ? body->Velocity().Magnitude() : 0.0f;
}

void SplashSound::Splash() { Splash(BodySpeed()); }

bool SplashSound::PlayFor(const engine::Collider& collider) {
    SplashSound* splash = collider.Owner().GetComponentInParent<SplashSound>();
    // The speed is read on the object holding the SplashSound, not on the collider's own.
    return splash && splash->Splash(splash->BodySpeed());
}

}  // namespace vehicle
