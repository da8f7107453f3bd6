#pragma once
// The splash of the vehicle entering water, louder the faster it goes in. Water zones trigger
// it: `SplashSound::PlayFor(collider)` from a trigger callback finds the vehicle the collider
// belongs to, or content binds the named method "Splash" (the vehicle's own speed). Splashes
// closer together than `minInterval` sound once.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace vehicle {

class SplashSound final : public engine::Component {
public:
    engine::Ref<engine::AudioClip> clip;
    float slowSpeed = 1.0f;   ///< m/s: entering at this speed or slower gives `minVolume`
    float fastSpeed = 15.0f;  ///< m/s: entering at this speed or faster gives full volume
    float minVolume = 0.3f;
    float minInterval = 0.5f;  ///< seconds (game clock) between two splashes

    /// Splashes at `entrySpeed` m/s; false when it did not sound (too soon, no clip).
    bool Splash(float entrySpeed);
    /// Splashes at the speed of the vehicle's body now.
    void Splash();
    /// The splash of the vehicle `collider` belongs to (its root's SplashSound); false when it
    /// has none or it did not sound.
    static bool PlayFor(const engine::Collider& collider);

    /// Volume of the last splash, 0 before the first.
    float LastVolume() const { return lastVolume_; }
    engine::AudioSource* Source() const { return source_.Get(); }

    void OnCreate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Splash", static_cast<void (SplashSound::*)()>(&SplashSound::Splash));
    }

private:
    float BodySpeed() const;

    engine::Ref<engine::AudioSource> source_;
    float lastVolume_ = 0.0f;
    float lastTime_ = -1e9f;
};

}  // namespace vehicle
