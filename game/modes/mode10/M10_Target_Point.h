#pragma once
// A corner sensor of a Mode 10 target zone: a small trigger the parked vehicle must cover.
// `isTriggerCar` is true while the player's vehicle is inside it (any of its colliders); a
// vehicle removed while inside leaves no exit, so the zone asks HoldsCar, which sees it gone.

#include "engine/core/Component.h"
#include "game/modes/mode10/PlayerContacts.h"

class M10_Target_Point : public engine::Component {
public:
    bool isTriggerCar = false;  ///< the player's vehicle is in this sensor

    /// isTriggerCar, brought up to date first (false once the vehicle inside is gone).
    bool HoldsCar();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    PlayerContacts contacts_;
};
