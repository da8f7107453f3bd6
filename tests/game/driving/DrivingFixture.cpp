/*
 * Prepares the world for the driving tests and gives them shorthand for touching controls and
 * making the player's car. The constructor adds the input module and the event dispatcher; Press
 * and Release then send their events through the current dispatcher.
 */
#include "tests/game/driving/DrivingFixture.h"

#include "content/driving/DrivingContent.h"
#include "engine/core/Device.h"
#include "engine/ui/RectTransform.h"

namespace driving_test {

using namespace engine;

namespace {
Vector2 Centre(const Component& control) {
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (220, 320) give
    // (160, 260).
    const auto corners = control.GetComponent<RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}
}  // namespace

DrivingFixture::DrivingFixture() {
    TiltEmulation tilt;
    tilt.enabled = true;
    input = &engine->AddModule<InputPump>(tilt);
    Device::SetScreenSize(1280, 720);
    content::RegisterDrivingContent();
    dispatcher = &SceneObject::Create("EventSystem").AddComponent<EventDispatcher>();
}

void DrivingFixture::Press(const Component& control, int pointer) {
    EventDispatcher::Current()->PointerDown(pointer, Centre(control));
}

void DrivingFixture::Release(const Component& control, int pointer) {
    EventDispatcher::Current()->PointerUp(pointer, Centre(control));
}

vehicle::VehicleBody& DrivingFixture::PlayerCar(std::string_view asset, Vector3 position, float heading) {
    vehicle::VehicleBody& car = Car(asset, position, heading);
    car.Owner().SetTag("Player");
    return car;
}

}  // namespace driving_test
