#pragma once
// A water zone (a trigger volume) that slows the player's vehicle and buoys it up: on entry
// the vehicle keeps `slowdownFactor` of its velocity, the splash effect plays where it came in
// and the splash sound plays; every later physics step in the water it keeps `slowdownFactor`
// of its velocity again and gains `floatForce` m/s upwards (mass ignored); on leaving, one
// step's slowdown is given back. Only colliders tagged "Player" count.
//
// A vehicle touches the zone with each of its colliders, and the engine reports the stay in
// the step of the entry too: the zone counts a vehicle in when its first collider enters and
// out when its last one leaves, and acts once per physics step, the entry step being the
// entry's.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

class WaterSlowdown final : public engine::Component {
public:
    float slowdownFactor = 0.97f;                     ///< share of the velocity kept per physics step
    float floatForce = 0.5f;                          ///< m/s of upward velocity added per physics step
    engine::Ref<engine::Rigidbody> slowdownTargerRB;  ///< the body in the water
    engine::Ref<engine::ParticleSystem> algaeBloom;   ///< splash effect, moved to the entry point
    engine::Ref<engine::AudioSource> waterEnterAudio;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// True the first time it is asked in the current physics step.
    bool FirstThisStep();

    int collidersInside_ = 0;  ///< colliders of `slowdownTargerRB` in the water
    double actedStep_ = -1.0;  ///< fixed-clock time of the last step the zone acted in
};
