#pragma once
// Random numbers. Random is the engine's one global stream (seedable, so a test can replay a
// run); Rng is a separate generator where code asks for a fresh one.
// Integer ranges exclude the upper bound; float ranges include both ends.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rng {
public:
    /// Seeded from the operating system's entropy.
    Rng();
    explicit Rng(uint32_t seed);
    void Seed(uint32_t seed);
    uint32_t NextU32();
    /// In [min, maxExclusive); `min` when the range is empty.
    int Range(int min, int maxExclusive);
    /// In [min, max], both included.
    float Range(float min, float max);
    /// In [0, 1], both included.
    float Value();

private:
    uint32_t s_[4];
};

struct Random {
    static void InitState(uint32_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion Rotation();
    static Rng& Global();
};

/// GUID text from fresh random bits (version 4).
struct Guid {
    /// 8-4-4-4-12 lowercase hex digits with hyphens.
    static std::string NewText();
    /// 32 lowercase hex digits, no hyphens.
    static std::string NewPlainText();
};

}  // namespace engine
