#pragma once
// Hearing what was mixed: the disk audio driver as the process's sound output. The driver
// writes every buffer it plays to a raw file (16-bit, interleaved, at the device's rate), in
// real time, so a test sets the scene up, then records the next fraction of a second of
// output and measures it. Use() must come before anything opens the device (fixture
// constructor); every test of the executable then shares the one file.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

/// Stereo output as it was written.
struct StereoCapture {
    std::vector<int16_t> samples;  ///< left, right, left, right, ...
    int rate = 0;

    int Frames() const { return static_cast<int>(samples.size() / 2); }
    /// Root mean square of one side (0 left, 1 right), in sample units.
    double Rms(int side) const;
    /// Largest magnitude on either side.
    int Peak() const;
    /// Amplitude of a sine at `hz` in the mean of both sides (Goertzel), in sample units.
    double Amplitude(double hz) const;
};

class DiskCapture {
public:
    /// Output buffers after a change that may still have been mixed the old way.
    static constexpr float kSettleSeconds = 0.08f;

    /// Makes the disk driver the sound output (when the device is not open yet) and opens
    /// it; true when the device is the disk driver.
    static bool Use();
    /// Where in the file what is mixed next goes (the driver writes every buffer it is handed,
    /// from the start; the file itself may lag behind by a buffer).
    static size_t Mark();
    /// Waits until `seconds` of output after `mark` (plus `skipSeconds`) were written and
    /// returns them. A change made before the mark is heard from `skipSeconds` on; a sound
    /// started after the mark is heard from its start with no skip.
    static StereoCapture Since(size_t mark, float seconds, float skipSeconds = 0.0f);
    /// The next `seconds` after the output settled on what was just set up.
    static StereoCapture Record(float seconds) { return Since(Mark(), seconds, kSettleSeconds); }
};

}  // namespace testing_support
