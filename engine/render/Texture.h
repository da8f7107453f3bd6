#pragma once
// A 2D texture with pixels the CPU can read and write (RGBA, 8 bits a channel). A texture
// marked unreadable refuses pixel access with an error the caller can report, as textures
// kept only on the GPU do. A run-time asset.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

/// What a refused pixel access says.
struct TextureError {
    std::string message;
};

class Texture final : public Object {
public:
    Texture(int width, int height, std::string name = {});

    std::string_view TypeName() const override { return "Texture"; }
    std::string_view FullTypeName() const override { return "engine::Texture"; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }

    /// Pixel at (x, y), row 0 at the bottom; coordinates are clamped to the edges.
    /// Fails with a message when the texture is not readable.
    [[nodiscard]] std::optional<Color> GetPixel(int x, int y, TextureError* error = nullptr) const;
    /// Bilinear sample at texture coordinates (u, v) in [0, 1] (clamped), with pixel centres
    /// at (i + 0.5) / width.
    [[nodiscard]] std::optional<Color> GetPixelBilinear(float u, float v, TextureError* error = nullptr) const;
    bool SetPixel(int x, int y, Color c);
    /// Fills every pixel.
    void Fill(Color c);
    /// Raw RGBA bytes, rows bottom-up; for uploading and painting.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() {
        ++revision_;
        return pixels_;
    }
    /// Bumped by every change, so GPU copies can tell.
    uint64_t Revision() const { return revision_; }

    /// Loads a PNG/JPEG/TGA file; nullptr (and a log line) when it cannot.
    static std::unique_ptr<Texture> LoadFile(const std::filesystem::path& file);

private:
    bool Refuse(TextureError* error) const;

    int width_;
    int height_;
    bool readable_ = true;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
};

}  // namespace engine
