#pragma once
// Impacts: when the vehicle's body hits something, a crash whose loudness follows the
// collision's impulse. The impulse is taken per kilogram of the vehicle (the speed change the
// hit gave it), so one setting suits a car and a truck: below `softImpulse` nothing sounds,
// from there the volume climbs to full at `hardImpulse`; the heavy clip plays from
// `heavyFrom` of that range, the light one below. The hits of one frame (several chassis boxes
// meeting a wall in the same step) sound once, as the hardest of them; hits closer together
// than `minInterval` sound once, unless a later one is louder. On the vehicle root
// (collisions reach the body's object).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vehicle {

class ImpactSound final : public engine::Component {
public:
    engine::Ref<engine::AudioClip> lightClip;  ///< a knock or thud
    engine::Ref<engine::AudioClip> heavyClip;  ///< a crash
    float softImpulse = 0.4f;                  ///< N·s per kg (m/s of speed change) where impacts start to sound
    float hardImpulse = 8.0f;                  ///< N·s per kg of a full-volume crash
    float heavyFrom = 0.45f;                   ///< share of the range from which the heavy clip plays
    float minVolume = 0.15f;                   ///< volume of the softest impact that sounds
    float minInterval = 0.12f;                 ///< seconds (game clock) between two impact sounds

    /// The impact sound last played.
    struct Played {
        float impulse = 0.0f;  ///< N·s of the collision
        float volume = 0.0f;   ///< 0..1
        bool heavy = false;
    };
    const Played& LastPlayed() const { return last_; }
    int PlayedCount() const { return played_; }
    engine::AudioSource* Source() const { return source_.Get(); }

    /// Plays the sound of a hit with `impulse` N·s now.
    void Hit(float impulse);

    void OnCreate() override;
    /// Plays the hardest hit of the frame's physics steps.
    void OnUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::AudioSource> source_;
    Played last_;
    int played_ = 0;
    float lastTime_ = -1e9f;
    float pending_ = 0.0f;  ///< hardest impulse heard since the last frame
};

}  // namespace vehicle
