/*
 * Produces repeatable pseudo-random numbers from a seeded generator, plus GUID text drawn from the
 * system's random device. The static number calls share one process-wide generator, so each draw
 * shifts what later callers get. That generator starts from a fixed seed, which a process reset
 * restores, while GUID text ignores the seed.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <random>

#include "engine/base/ProcessState.h"

namespace engine {

namespace {

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

Rng& GlobalRng() {
    static Rng rng(0x5EEDu);
    return rng;
}

const ProcessStateReset kReset{"Random", [] { GlobalRng().Seed(0x5EEDu); }};

}  // namespace

Rng::Rng() {
    std::random_device rd;
    Seed(rd());
}

Rng::Rng(uint32_t seed) { Seed(seed); }

void Rng::Seed(uint32_t seed) {
    uint64_t x = seed;
    // Setting the low bit keeps each word nonzero; xorshift would return 0 forever from an
    // all-zero state.
    for (auto& v : s_) v = SplitMix(x) | 1u;
}

uint32_t Rng::NextU32() {
    // xorshift128
    uint32_t t = s_[3];
    uint32_t s = s_[0];
    s_[3] = s_[2];
    s_[2] = s_[1];
    s_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    s_[0] = t ^ s ^ (s >> 19);
    return s_[0];
}

int Rng::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without advancing the generator.
    if (maxExclusive <= min) return min;
    // Widening to 64 bits avoids overflow: -2000000000 to 2000000000 spans 4000000000, more than a
    // 32-bit int holds.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

// Dividing by the largest 32-bit value makes both 0 and 1 reachable.
float Rng::Value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::InitState(uint32_t seed) { GlobalRng().Seed(seed); }
int Random::Range(int min, int maxExclusive) { return GlobalRng().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return GlobalRng().Range(min, max); }
float Random::Value() { return GlobalRng().Value(); }
Rng& Random::Global() { return GlobalRng(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Points outside the sphere are thrown away, which keeps the density even. About 52% of
        // the cube is kept, so the number of draws per call varies.
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        // Very short vectors are redrawn, since normalising one would magnify rounding error.
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

Quaternion Random::Rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

namespace {
std::string GuidHex(bool hyphens) {
    static std::random_device rd;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = rd();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // Sets the version 4 and variant bits of a random GUID: 0xFF becomes 0x4F here and 0xBF in
    // byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}
}  // namespace

std::string Guid::NewText() { return GuidHex(true); }
std::string Guid::NewPlainText() { return GuidHex(false); }

}  // namespace engine
