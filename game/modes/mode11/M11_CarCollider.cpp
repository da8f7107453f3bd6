/*
 * Filters trigger entries down to the first contact of each roster car, then runs a delayed
 * routine that moves the stage to the next car or fails it. Two lists carry the state: inside_
 * holds current contacts and shrinks again, while triggerCars_ only grows and blocks a second
 * countdown.
 */
#include "game/modes/mode11/M11_CarCollider.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/modes/mode11/M11_Timer.h"
#include "game/stage/RaceManager.h"

bool M11_CarCollider::HasCollided(const engine::SceneObject& car) const {
    // Compares object identity, since two cars may share a name.
    return std::any_of(triggerCars_.begin(), triggerCars_.end(),
                       [&](const engine::Ref<engine::SceneObject>& c) { return c.Get() == &car; });
}

bool M11_CarCollider::Touching(const engine::SceneObject& car) {
    // A collider that left the world (its car removed) ends its contact without an exit.
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& c) { return !c || !c->InWorld(); });
    return std::any_of(inside_.begin(), inside_.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return &c->Owner() == &car; });
}

void M11_CarCollider::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || RaceManager::CurrentMode != GameContentModeEnum::Mode11) return;
    engine::SceneObject& car = other.Owner();
    if (std::find(CarName.begin(), CarName.end(), car.Name()) == CarName.end()) return;
    // Must be asked before the new collider is added, or the car would find its own entry and no
    // countdown would start.
    const bool sameContact = Touching(car);
    inside_.emplace_back(&other);
    if (sameContact) return;
    if (HasCollided(car)) {
        engine::Log::Info("这辆车已经碰撞过了");
        return;
    }
    if (M11_Timer* timer = M11_Timer::Instance.Get()) timer->TimerThis();
    triggerCarName.push_back(car.Name());
    triggerCars_.emplace_back(&car);
    // The routine gets a Ref because the car may be gone when the wait ends; it is tested before
    // Destroy.
    StartRoutine(ChangeCar(engine::Ref<engine::SceneObject>(&car)));
}

void M11_CarCollider::OnTriggerExit(engine::Collider& other) { std::erase(inside_, engine::Ref<engine::Collider>(&other)); }

engine::Routine M11_CarCollider::ChangeCar(engine::Ref<engine::SceneObject> car) {
    co_await engine::WaitSeconds{kCarSeconds};
    M11_Manager::SetCurrentCarIndex(M11_Manager::currentCarIndex + 1);
    // The index was raised just above, so this asks whether a next car exists. hasWin is read
    // after the wait, so a win during the countdown keeps the car and prevents the failure.
    if (M11_Manager::currentCarIndex < M11_Manager::MaxCarIndex) {
        if (!M11_Manager::hasWin && car) engine::Destroy(car.Get());
    } else if (!M11_Manager::hasWin) {
        M11_Manager::SetHasFail(true);
    }
}
