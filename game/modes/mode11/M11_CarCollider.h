#pragma once
// The Mode 11 contact zone: a trigger volume around the zombie group. The first time a roster
// car touches it, the countdown label starts and, 8 s of game time later, the next roster car
// comes: the used car is removed (unless the stage is won by then), and after the last car
// the stage fails (unless won).
//
// One contact per spawned car: the zone remembers the car objects that have collided, so a
// car that touches it again only logs "这辆车已经碰撞过了", while a later roster car that
// carries the same name (the menu's choice "RED" and roster car 1 "RED") starts its own
// countdown. A car is known by its collider's object, the vehicle root, which carries its
// resource name; only names of `CarName` count, and only in Mode 11. A car touches the zone
// with each of its colliders: while one of them is inside, the others entering belong to the
// same contact.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class M11_CarCollider : public engine::Component {
public:
    /// Seconds from a car's first contact to the next car.
    static constexpr float kCarSeconds = 8.0f;

    std::vector<std::string> CarName{"SMOKE", "RED", "BIGBIS", "LR", "SpiderCar", "PoliceCar"};
    std::vector<std::string> triggerCarName;  ///< names of the cars that have started their countdown here

    /// Whether `car` has already started its countdown at this zone.
    bool HasCollided(const engine::SceneObject& car) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Another collider of `car` is inside the zone now.
    bool Touching(const engine::SceneObject& car);

    /// Waits 8 s, brings the next roster car, removes `car` or fails the stage.
    engine::Routine ChangeCar(engine::Ref<engine::SceneObject> car);

    std::vector<engine::Ref<engine::SceneObject>> triggerCars_;  ///< the car objects behind triggerCarName
    std::vector<engine::Ref<engine::Collider>> inside_;          ///< the cars' colliders inside the zone now
};
