#pragma once
// A continuously variable transmission: automatic, it slides its ratio between `maxRatio`
// (pulling away) and `minRatio` (cruising) so the engine stays near the speed that suits
// the throttle; manual, it holds one of `manualSteps` fixed ratios that ShiftUp and
// ShiftDown step through. Ratios here are before the final drive.

#include <vector>

#include "vehicle/Transmission.h"

namespace vehicle {

class VariableTransmission final : public Transmission {
public:
    float minRatio = 0.5f;
    float maxRatio = 3.0f;
    float reverseRatio = 3.0f;
    float finalDrive = 3.6f;
    float targetRpm = 4500.0f;  ///< engine speed held at full throttle
    float ratioSpeed = 2.0f;    ///< ratio units per second the belt can move
    std::vector<float> manualSteps{3.0f, 2.0f, 1.4f, 1.0f, 0.7f, 0.5f};

    /// The belt ratio now (before the final drive).
    float BeltRatio() const { return ratio_; }

    float Ratio() const override;
    bool InReverse() const override { return reverse_; }
    void SelectReverse(bool reverse) override;
    void ShiftUp() override;
    void ShiftDown() override;
    std::string GearText() const override;
    void Simulate(const TransmissionInput& input, float dt) override;

private:
    float ratio_ = 3.0f;
    int manualStep_ = 0;
    bool reverse_ = false;
};

}  // namespace vehicle
