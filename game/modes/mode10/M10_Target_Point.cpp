/*
 * Tracks the player's colliders in one sensor and keeps a flag that enter and exit events set.
 */
#include "game/modes/mode10/M10_Target_Point.h"

void M10_Target_Point::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerContacts::IsPlayer(other)) return;
    contacts_.Enter(other);
    isTriggerCar = true;
}

void M10_Target_Point::OnTriggerExit(engine::Collider& other) {
    if (!PlayerContacts::IsPlayer(other)) return;
    contacts_.Exit(other);
    isTriggerCar = contacts_.Any();
}

bool M10_Target_Point::HoldsCar() {
    // Can only turn the flag off; turning it on takes an enter event.
    if (isTriggerCar) isTriggerCar = contacts_.Any();
    return isTriggerCar;
}
