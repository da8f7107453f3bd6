#pragma once
// Destroys a one-shot effect once it has lived `lifeTime` seconds of game time.

#include "demo/DestroyAfter.h"

class ParticleDestroy : public DestroyAfter {
public:
    float lifeTime = 1.0f;  ///< seconds

    void OnUpdate() override { Age(lifeTime); }
};
