#pragma once
// The engine module that advances Input at the start of every frame (after the fixed steps,
// before the first updates), on real time, so input keeps working at time scale 0. The
// application adds it once: engine.AddModule<engine::InputPump>().
//
// On a desktop there is no accelerometer: with tilt emulation on, holding a "left" or
// "right" key tilts the device that way (up to `maxDegrees`, at `degreesPerSecond`), and it
// rights itself when the keys are let go, so tilt steering can be played with the keyboard.

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct TiltEmulation {
    bool enabled = false;
    std::vector<KeyCode> left{KeyCode::A, KeyCode::LeftArrow};
    std::vector<KeyCode> right{KeyCode::D, KeyCode::RightArrow};
    float maxDegrees = 30.0f;
    float degreesPerSecond = 150.0f;
};

class InputPump final : public EngineModule {
public:
    InputPump() = default;
    explicit InputPump(TiltEmulation tilt) : tilt_(std::move(tilt)) {}

    std::string_view ModuleName() const override { return "Input"; }
    void BeginFrame() override;

    /// The emulated tilt in degrees (right positive).
    float TiltDegrees() const { return tiltDegrees_; }

private:
    void EmulateTilt(float dt);

    TiltEmulation tilt_;
    float tiltDegrees_ = 0.0f;
};

}  // namespace engine
