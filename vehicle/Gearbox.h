#pragma once
// A gearbox: forward gears, a reverse gear and a final drive. Automatic: it shifts up when
// the engine passes `upshiftRpm` and down when it falls under `downshiftRpm` (if the lower
// gear would not overrev); manual: ShiftUp and ShiftDown step through R, N, 1 ... n. Each
// shift cuts the drive for `shiftTime`.

#include <vector>

#include "vehicle/Transmission.h"

namespace vehicle {

class Gearbox final : public Transmission {
public:
    std::vector<float> gears{3.4f, 2.2f, 1.5f, 1.15f, 0.92f};  ///< forward ratios, first gear first
    float reverseRatio = 3.2f;
    float finalDrive = 3.6f;
    float upshiftRpm = 5800.0f;
    float downshiftRpm = 2600.0f;
    float shiftTime = 0.2f;  ///< seconds without drive per shift

    /// -1 reverse, 0 neutral, 1 .. GearCount() forward.
    int Gear() const { return gear_; }
    int GearCount() const { return static_cast<int>(gears.size()); }
    /// Puts the box in a gear at once (clamped), with no shift delay.
    void SetGear(int gear);
    bool Shifting() const { return shiftLeft_ > 0; }

    float Ratio() const override;
    float EngagedRatio() const override;
    bool InReverse() const override { return gear_ < 0; }
    void SelectReverse(bool reverse) override;
    void ShiftUp() override;
    void ShiftDown() override;
    std::string GearText() const override;
    void Simulate(const TransmissionInput& input, float dt) override;

private:
    float RatioOf(int gear) const;
    void ShiftTo(int gear);

    int gear_ = 1;
    float shiftLeft_ = 0;
};

}  // namespace vehicle
