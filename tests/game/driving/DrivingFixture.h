#pragma once
// Driving suites: the vehicle fixture (physics, frames of one fixed step, flat ground, cars
// from the tuning assets) with the input module emulating tilt by keys as on a desktop, the
// driving content registered, a 1280×720 screen and an event dispatcher for the controls.

#include "engine/core/SceneObject.h"
#include "engine/input/InputPump.h"
#include "engine/ui/EventDispatcher.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace driving_test {

class DrivingFixture : public testing_support::VehicleFixture {
protected:
    DrivingFixture();

    /// A press (and `release`) of the pointer at the centre of `control`'s rectangle.
    static void Press(const engine::Component& control, int pointer = 1);
    static void Release(const engine::Component& control, int pointer = 1);
    /// A car from a tuning asset tagged "Player", as the player vehicle templates are.
    vehicle::VehicleBody& PlayerCar(std::string_view asset = "sedan", engine::Vector3 position = {0, 0.2f, 0},
                                    float heading = 0.0f);

    engine::InputPump* input = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
};

}  // namespace driving_test
