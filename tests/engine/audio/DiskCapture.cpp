/*
 * Turns the raw file written by SDL's disk audio driver into samples that tests can measure. Use
 * selects the driver before the device opens, Mark gives a byte position in the output, and Since
 * waits until the wanted stretch has been written and reads it. StereoCapture then computes levels
 * from the interleaved samples. The capture file is shared by the whole process and removed at
 * exit.
 */
#include "tests/engine/audio/DiskCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"

namespace testing_support {

namespace fs = std::filesystem;
using engine::detail::AudioDevice;

namespace {

const fs::path& CaptureFile() {
    static const fs::path file =
        fs::temp_directory_path() / ("zem_audio_capture_" + std::to_string(::getpid()) + ".raw");
    return file;
}

void RemoveCaptureFile() {
    // The error code keeps a missing file from throwing during process exit.
    std::error_code ec;
    fs::remove(CaptureFile(), ec);
}

size_t WrittenBytes() {
    std::error_code ec;
    const auto size = fs::file_size(CaptureFile(), ec);
    // Until the driver has created the file this counts as nothing written, so the caller just
    // keeps waiting.
    return ec ? 0 : static_cast<size_t>(size);
}

}  // namespace

double StereoCapture::Rms(int side) const {
    if (Frames() == 0) return 0.0;
    double sum = 0.0;
    for (size_t i = static_cast<size_t>(side); i < samples.size(); i += 2) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / Frames());
}

int StereoCapture::Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double StereoCapture::Amplitude(double hz) const {
    const int n = Frames();
    if (n == 0 || rate <= 0) return 0.0;
    const double w = 2.0 * M_PI * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < n; ++i) {
        // Both sides are averaged first, so a tone on one side only reads as half its amplitude.
        const double x = 0.5 * (samples[2 * static_cast<size_t>(i)] + samples[2 * static_cast<size_t>(i) + 1]);
        const double s = x + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // Rounding can push the power slightly below zero, which would make the root NaN. A sine of
    // amplitude A gives a magnitude of A * n / 2, so the factor 2 / n brings A back.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / n;
}

bool DiskCapture::Use() {
    static const bool chosen = [] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", CaptureFile().c_str(), 1);
        // Registered after CaptureFile() has built its static path. Exit work runs in reverse
        // order, so the path still exists when the file is removed.
        std::atexit(RemoveCaptureFile);
        return true;
    }();
    (void)chosen;
    // Fails when the device was already open with another driver. Two channels are required
    // because the measurements step through left and right pairs.
    return AudioDevice::Ensure() && AudioDevice::DriverName() == "disk" && AudioDevice::Channels() == 2;
}

size_t DiskCapture::Mark() { return static_cast<size_t>(AudioDevice::BytesPlayed()); }

StereoCapture DiskCapture::Since(size_t mark, float seconds, float skipSeconds) {
    StereoCapture capture;
    capture.rate = AudioDevice::Frequency();
    const size_t frameBytes = static_cast<size_t>(AudioDevice::BytesPerFrame());
    // Seconds become whole frames before they become bytes, so the read starts on a left sample.
    // At 22050 Hz and 4 bytes a frame, 0.5 s is 11025 frames or 44100 bytes.
    const size_t from = mark + static_cast<size_t>(skipSeconds * capture.rate) * frameBytes;
    const size_t bytes = static_cast<size_t>(seconds * capture.rate) * frameBytes;
    // The driver plays in real time: wait for it, giving up well after the audio is due.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (WrittenBytes() < from + bytes) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Marks the test as failed without leaving it; the caller gets a capture with no
            // samples, which measures as 0.
            ADD_FAILURE() << "the disk audio driver wrote nothing more into " << CaptureFile();
            return capture;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ifstream in(CaptureFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    capture.samples.resize(bytes / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(capture.samples.data()), static_cast<std::streamsize>(bytes));
    return capture;
}

}  // namespace testing_support
