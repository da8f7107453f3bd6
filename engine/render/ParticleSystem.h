#pragma once
// Particles drawn as camera-facing billboards: emitted from a small sphere around the object
// into a cone around a local direction, each living `lifetime` seconds while its size and
// colour blend from the start to the end values, pulled by gravity. The simulation runs on
// the game clock in OnUpdate (a paused game freezes them), in world space, with its own
// random stream, so it never disturbs the engine's global one.
//
// A system plays for `duration` seconds (or loops), emitting `rate` particles a second plus
// `burst` at once when it starts. With `destroyWhenDone` the object destroys itself once a
// non-looping system has stopped and its last particle has died (templates of one-shot
// effects are cloned and clean up after themselves). The main texture of the renderer's
// material (when one is set) replaces the soft round dot.

#include <cstdint>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;            ///< seconds of emission per play
    bool looping = true;              ///< start over after `duration`
    bool playOnEnable = true;         ///< starts by itself when enabled
    float lifetime = 1.0f;            ///< seconds each particle lives
    float speed = 2.0f;               ///< metres per second at birth
    float speedRandomness = 0.5f;     ///< 0..1: a share of the speed drawn at random
    float startSize = 0.3f;           ///< metres across
    float endSize = 0.6f;
    Color startColor = Color::White;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;             ///< multiples of 9.81 m/s² downwards
    float rate = 20.0f;               ///< particles per second while playing
    int burst = 0;                    ///< particles emitted at once at the start of a play
    Vector3 direction{0.0f, 1.0f, 0.0f};  ///< local emission axis
    float coneAngle = 25.0f;          ///< degrees off the axis, 0..180
    float radius = 0.1f;              ///< metres: the emitting sphere
    int maxParticles = 256;           ///< alive at once; further births are skipped
    bool additive = false;            ///< added to what is behind (sparks, fire) instead of blended
    bool destroyWhenDone = false;
    uint32_t seed = 0;                ///< 0: seeded from the object's identity
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Renderer {
public:
    ParticleSettings settings;

    void Play();
    /// Stops emitting; living particles run out their lives.
    void Stop();
    /// Removes every living particle.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_.value; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_.value || !particles_.value.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.value.size()); }
    const std::vector<Particle>& Particles() const { return particles_.value; }
    /// Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    /// Advances the simulation by `seconds` (OnUpdate does it with the frame's game time).
    void Simulate(float seconds);

    Bounds GetBounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void EmitOne();
    Rng& Stream();

    NotCopied<std::vector<Particle>> particles_;
    NotCopied<bool> playing_;
    NotCopied<float> playTime_;
    NotCopied<float> emitDebt_;
    NotCopied<bool> seeded_;
    NotCopied<Rng> rng_;
};

}  // namespace engine
