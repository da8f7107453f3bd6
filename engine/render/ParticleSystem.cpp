/*
 * Runs a particle system on the CPU. OnUpdate passes the frame time to Simulate, which moves and
 * ages the particles, removes the expired ones and then emits new ones through EmitOne. Births
 * from Play, Emit and the steady rate all meet in EmitOne, so the maxParticles limit holds for
 * each of them. Particles are stored in world space, so moving the object affects only later
 * births.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kLongestStep = 0.1f;  // a long frame is simulated in steps of at most this

/// A unit vector within `angleDeg` of +Y, uniformly over the spherical cap.
Vector3 InCone(Rng& rng, float angleDeg) {
    const float cosMax = std::cos(Mathf::Clamp(angleDeg, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal slices of height on a unit sphere have equal area, so a uniform height gives an even
    // spread. At 60 degrees cosMax is 0.5 and z runs from 0.5 to 1.
    const float z = 1.0f - rng.Value() * (1.0f - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = rng.Range(0.0f, 2.0f * Mathf::PI);
    return {r * std::cos(phi), z, r * std::sin(phi)};
}

Vector3 InSphere(Rng& rng, float radius) {
    // Draws points in a cube until one falls inside the unit ball, which happens about 52% of the
    // time. After eight misses the centre is used, so the loop is bounded.
    for (int i = 0; i < 8; ++i) {
        Vector3 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p * radius;
    }
    return {};
}

}  // namespace

Rng& ParticleSystem::Stream() {
    // Seeding happens once, at the first birth; changing settings.seed later has no effect on this
    // stream.
    if (!seeded_.value) {
        const uint32_t seed = settings.seed ? settings.seed : static_cast<uint32_t>(static_cast<uint64_t>(InstanceId()) * 2654435761u);
        rng_.value.Seed(seed);
        seeded_.value = true;
    }
    return rng_.value;
}

// Restarts the clock and the emission debt but keeps living particles, which still count towards
// maxParticles.
void ParticleSystem::Play() {
    playing_.value = true;
    playTime_.value = 0.0f;
    emitDebt_.value = 0.0f;
    Emit(settings.burst);
}

void ParticleSystem::Stop() { playing_.value = false; }
void ParticleSystem::Clear() { particles_.value.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    auto& list = particles_.value;
    if (static_cast<int>(list.size()) >= std::max(0, settings.maxParticles)) return;
    Rng& rng = Stream();
    const Transform& t = GetTransform();
    const Quaternion toAxis = Quaternion::FromToRotation(Vector3::Up, settings.direction.Normalized());
    // The cone is built around +Y, turned onto the local emission axis, then turned into world
    // space by the object's rotation.
    const Vector3 dir = t.Rotation() * (toAxis * InCone(rng, settings.coneAngle));
    const float randomness = Mathf::Clamp01(settings.speedRandomness);
    // Randomness only slows particles down: speed 2 with randomness 0.5 gives speeds from 1 to 2.
    const float speed = settings.speed * (1.0f - randomness * rng.Value());
    Particle p;
    p.position = t.Position() + t.Rotation() * InSphere(rng, settings.radius);
    p.velocity = dir * speed;
    p.lifetime = std::max(0.01f, settings.lifetime);
    list.push_back(p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mathf::Lerp(settings.startSize, settings.endSize, p.Progress());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, p.Progress());
}

void ParticleSystem::Simulate(float seconds) {
    while (seconds > 0.0f) {
        // A frame of 0.25 s runs as steps of about 0.1, 0.1 and 0.05.
        const float dt = std::min(seconds, kLongestStep);
        seconds -= dt;
        auto& list = particles_.value;
        const Vector3 pull{0.0f, -kGravity * settings.gravity * dt, 0.0f};
        for (Particle& p : list) {
            p.age += dt;
            p.velocity += pull;
            p.position += p.velocity * dt;
        }
        // Removing the dead before emitting frees their places under maxParticles within the same
        // step.
        std::erase_if(list, [](const Particle& p) { return p.age >= p.lifetime; });
        // Continues rather than returns, so living particles still get the remaining steps after
        // emission stops.
        if (!playing_.value) continue;
        playTime_.value += dt;
        // Carries fractions of a particle between steps: at rate 20 and steps of 0.016 s the debt
        // grows by 0.32, so the fourth step reaches 1.28, emits one and keeps 0.28. Births skipped
        // at the limit still use up their debt.
        emitDebt_.value += settings.rate * dt;
        while (emitDebt_.value >= 1.0f) {
            emitDebt_.value -= 1.0f;
            EmitOne();
        }
        if (playTime_.value >= settings.duration) {
            if (settings.looping) {
                // Subtracting instead of zeroing carries the overrun into the next loop, so the
                // period does not drift.
                playTime_.value -= std::max(settings.duration, 1e-3f);
                Emit(settings.burst);
            } else {
                playing_.value = false;
            }
        }
    }
}

Bounds ParticleSystem::GetBounds() const {
    const auto& list = particles_.value;
    if (list.empty()) return Bounds(GetTransform().Position(), Vector3::Zero);
    Bounds b(list.front().position, Vector3::Zero);
    float size = 0.0f;
    for (const Particle& p : list) {
        b.Encapsulate(p.position);
        size = std::max(size, SizeOf(p));
    }
    // Widens the box of centres by half the largest current size, since billboards reach past
    // their positions.
    b.extents += Vector3::One * (size * 0.5f);
    return b;
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Current().particleSystems.Add(*this);
    if (settings.playOnEnable && !playing_.value) Play();
}

void ParticleSystem::OnDisable() { RenderRegistry::Current().particleSystems.Remove(*this); }

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
    if (settings.destroyWhenDone && !settings.looping && !IsAlive()) Engine::Current().Destroy(Owner());
}

}  // namespace engine
