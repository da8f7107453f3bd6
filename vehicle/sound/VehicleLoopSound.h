#pragma once
// The common part of a vehicle's looping sounds (engine note, tyre screech, boost): a looping
// clip on its own source, driven each frame by a level and a pitch. It starts when the level
// rises above silence and stops when it falls back (so a silent loop holds no voice), and
// glides toward the level asked for (at `attack` per second rising, `release` falling) so that
// a level jumping from one physics step to the next does not click. Disabling it silences it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vehicle {

class VehicleLoopSound : public engine::Component {
public:
    engine::Ref<engine::AudioClip> clip;  ///< the loop
    float attack;                         ///< level per second while rising
    float release;                        ///< level per second while falling

    /// The level reached now (the source's volume).
    float Level() const { return level_; }
    engine::AudioSource* Source() const { return source_.Get(); }

    void OnCreate() override;
    void OnDisable() override;

protected:
    VehicleLoopSound(float attackPerSecond, float releasePerSecond);

    /// One frame toward `level` (0..1) at `pitch`.
    void Drive(float level, float pitch);

private:
    engine::Ref<engine::AudioSource> source_;
    float level_ = 0.0f;
};

}  // namespace vehicle
