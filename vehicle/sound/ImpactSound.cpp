/*
 * Turns collisions into one-shot sounds in two steps. The collision callback only records the
 * hardest impulse, and the next update passes it to Hit, which picks the clip and volume. Hit can
 * also be called directly, so it repeats the checks on its argument. Only a hit that reaches
 * PlayOneShot changes the last-played record and the interval clock.
 */
#include "vehicle/sound/ImpactSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/sound/VehicleAudio.h"

namespace vehicle {

using engine::Mathf;

namespace {

/// Mass the impulse is shared by when the object has no body.
constexpr float kMassWithoutBody = 1000.0f;

}  // namespace

void ImpactSound::OnCreate() {
    if (!source_) source_ = &AddVehicleAudioSource(Owner());
}

void ImpactSound::OnCollisionEnter(const engine::Collision& collision) {
    const float impulse = collision.impulse.Magnitude();
    // An infinite impulse would win the maximum and then be refused by Hit, losing the frame's
    // real hits.
    if (std::isfinite(impulse)) pending_ = std::max(pending_, impulse);
}

void ImpactSound::OnUpdate() {
    if (pending_ <= 0.0f) return;
    Hit(pending_);
    // Cleared even when Hit stayed silent, so a refused hit is not tried again next frame.
    pending_ = 0.0f;
}

void ImpactSound::Hit(float impulse) {
    if (!std::isfinite(impulse) || impulse <= 0.0f) return;
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const float mass = body && body->Mass() > 0.0f ? body->Mass() : kMassWithoutBody;
    const float perKg = impulse / mass;
    if (perKg < softImpulse) return;
    // With the defaults, 4200 N·s on 1000 kg is 4.2 per kg: strength 3.8 / 7.6 = 0.5, volume
    // 0.575, heavy clip.
    const float strength = Mathf::InverseLerp(softImpulse, hardImpulse, perKg);
    const float volume = Mathf::Lerp(minVolume, 1.0f, strength);
    const float now = engine::Time::GameTime();
    if (now - lastTime_ < minInterval && volume <= last_.volume) return;
    // Without a heavy clip, hard hits fall back to the light one.
    const bool heavy = strength >= heavyFrom && heavyClip;
    engine::AudioClip* clip = heavy ? heavyClip.Get() : lightClip.Get();
    engine::AudioSource* source = source_.Get();
    if (!clip || !source || !source->IsActiveAndEnabled()) return;
    source->PlayOneShot(*clip, volume);
    last_ = Played{impulse, volume, heavy};
    lastTime_ = now;
    ++played_;
}

}  // namespace vehicle
