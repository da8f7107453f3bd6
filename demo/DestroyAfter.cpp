/*
 * Age adds a whole frame's time per call, so call it once per frame.
 */
#include "demo/DestroyAfter.h"

#include "engine/core/Objects.h"
#include "engine/core/Time.h"

void DestroyAfter::Age(float seconds) {
    age_.value += engine::Time::DeltaTime();
    if (age_.value > seconds && !Owner().IsPendingDestroy()) engine::Destroy(Owner());
}
