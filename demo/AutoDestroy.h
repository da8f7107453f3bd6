#pragma once
// Destroys its object once it has lived `Time_To_Destroy` seconds of game time (ragdolls
// left on the road).

#include "demo/DestroyAfter.h"

class AutoDestroy : public DestroyAfter {
public:
    float Time_To_Destroy = 0.5f;  ///< seconds

    void OnUpdate() override { Age(Time_To_Destroy); }
};
