/*
 * Stores an image as one row-major RGBA byte array and converts between those bytes and Color.
 * Reads go through Refuse first and clamp their coordinates, and bilinear sampling is built from
 * four such reads. Writes through SetPixel and Fill raise the revision, while LoadFile copies
 * decoded bytes straight into a new texture.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>

#include "engine/base/Log.h"

namespace engine {

// Starts opaque white. Sizes below 1 become 1, so the clamped reads have a pixel to land on.
// pixels_ is sized from width_ and height_, which must stay declared before it.
Texture::Texture(int width, int height, std::string name)
    : Object(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

// True means the access is refused; the message is written only if the caller passed an error.
bool Texture::Refuse(TextureError* error) const {
    if (readable_) return false;
    if (error) error->message = "Texture '" + Name() + "' is not readable, the texture memory can not be accessed from scripts";
    return true;
}

std::optional<Color> Texture::GetPixel(int x, int y, TextureError* error) const {
    if (Refuse(error)) return std::nullopt;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::optional<Color> Texture::GetPixelBilinear(float u, float v, TextureError* error) const {
    if (Refuse(error)) return std::nullopt;
    // NaN would pass through clamp, and converting it to int is undefined.
    if (!std::isfinite(u)) u = 0.0f;
    if (!std::isfinite(v)) v = 0.0f;
    // Shifts by half a pixel so whole numbers are pixel centres: width 4 and u = 0.5 give 1.5, an
    // even mix of columns 1 and 2. At u = 0 the result is -0.5, and GetPixel clamps column -1 to
    // 0.
    float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
    float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Dereferencing is fine because Refuse has already passed for this texture.
    Color c00 = *GetPixel(x0, y0), c10 = *GetPixel(x0 + 1, y0);
    Color c01 = *GetPixel(x0, y0 + 1), c11 = *GetPixel(x0 + 1, y0 + 1);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

// Out-of-range coordinates are rejected, not clamped as in GetPixel, so a stray write cannot alter
// an edge pixel.
bool Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    const float ch[4] = {c.r, c.g, c.b, c.a};
    // Rounds to the nearest byte, so 0.5 becomes 127.5 and is stored as 128.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(ch[i], 0.0f, 1.0f) * 255.0f));
    ++revision_;
    return true;
}

void Texture::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

std::unique_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // rows bottom-up, like the pixel coordinates
    // The final 4 makes the decoder return RGBA whatever the file holds, which the w * h * 4 copy
    // below relies on; n only reports the file's own channel count.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Cannot read the image " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto tex = std::make_unique<Texture>(w, h, file.stem().string());
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, tex->pixels_.begin());
    stbi_image_free(data);
    return tex;
}

}  // namespace engine
