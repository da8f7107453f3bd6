#pragma once
// Pixels read back from a drawn frame: RGBA, 8 bits a channel, rows top-down as image files
// store them, so (0, 0) is the top-left pixel of the screen.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes

    /// The pixel at column x, row y from the top; black outside the image.
    Color At(int x, int y) const;
    /// Writes a PNG; false with `error` set when it cannot.
    bool WritePng(const std::filesystem::path& file, std::string* error = nullptr) const;
};

}  // namespace engine
