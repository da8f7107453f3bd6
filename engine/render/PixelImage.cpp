/*
 * Reads single pixels from an RGBA image with bounds checks and writes the whole image to a PNG
 * file, creating its folder if needed.
 */
#include "engine/render/PixelImage.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black;
    // Widened to size_t before multiplying so that large images do not overflow int. With width 4,
    // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool PixelImage::WritePng(const std::filesystem::path& file, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = "Cannot write " + file.string() + ": " + why;
        return false;
    };
    // The exact size match also keeps the writer from reading past the end of rgba.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return fail("the image is empty");
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fail(ec.message());
    }
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return fail(errno ? std::strerror(errno) : "the PNG writer failed");
    return true;
}

}  // namespace engine
