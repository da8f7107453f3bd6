#pragma once
// One on-screen driving control (a pedal, a steering pad, the hand-brake or the boost
// button): while a finger or the mouse holds it, or one of its desktop `keys` is held, it
// writes `value` into its channel of the scene's on-screen input, and 0 when let go. It writes
// only when that changes, so two controls of one channel (steer left and right) do not fight.
// Needs a raycast-target graphic on its object to take the pointer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/PointerEvents.h"

namespace vehicle {
class OnScreenInput;
}

class OnScreenControl final : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    enum class Channel { Accel, Brake, Steer, Ebrake, Boost };

    engine::Ref<vehicle::OnScreenInput> input;  ///< the scene's on-screen input when unset
    Channel channel = Channel::Accel;
    float value = 1.0f;                 ///< written while held (steer: -1 left, 1 right; boost: on)
    std::vector<engine::KeyCode> keys;  ///< desktop keys that hold it too

    bool Held() const { return written_; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    void Write(float v);

    bool pointerHeld_ = false;
    bool written_ = false;
};
