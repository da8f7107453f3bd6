#pragma once
// Glyphs of one font rasterised on demand (SDL_ttf) into texture pages, so text is drawn as
// quads from a few textures. A glyph is rendered once per pixel size and kept; a page that
// fills up opens the next, and when the last page is full the atlas starts over (Generation()
// changes; glyphs fetched before are then stale). Page 0 also holds a small white block and a
// white disc (the corners of rounded panels), so plain and rounded images and text draw from
// the same texture and batch together. Bold glyphs come from the same font with a bold style.
//
// Pages are ordinary textures with rows bottom-up (row 0 at the bottom, as every texture),
// white with the glyph coverage in alpha. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 6;
    /// The font the UI uses unless told otherwise: Simplified Chinese and Latin.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Glyph {
        int page = 0;
        int x = 0, y = 0;      ///< lower-left corner of the cell in its page, pixels
        int width = 0;         ///< cell size in pixels (0 for a blank such as a space)
        int height = 0;
        int offsetX = 0;       ///< the cell's left edge relative to the pen position
        int advance = 0;       ///< how far the pen moves
    };
    struct LineMetrics {
        int height = 0;    ///< a cell's height: ascent plus descent
        int lineSkip = 0;  ///< from one line to the next
    };

    /// Opens `fontFile` (face `faceIndex` of a collection); a font that cannot be opened is
    /// reported once and the atlas then has no glyphs (Ok() is false).
    explicit GlyphAtlas(std::string fontFile = kDefaultFont, long faceIndex = 0);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Ok() const { return ok_; }
    /// The glyph of `codepoint` at `pixelSize` (1..256), bold or regular; a glyph the font
    /// lacks is drawn as the font's replacement character.
    const Glyph& Get(int pixelSize, char32_t codepoint, bool bold = false);
    LineMetrics Line(int pixelSize, bool bold = false);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Texture& Page(int index) const { return *pages_[static_cast<size_t>(index)].texture; }
    /// Texture coordinates (0..1) inside page 0's white block.
    Rect WhiteUv() const;
    /// Texture coordinates (0..1) of page 0's disc: white, alpha 1 inside a circle touching
    /// the square's sides, with a one-texel soft edge.
    Rect DiscUv() const;
    /// Texels across the disc.
    static constexpr int kDiscSize = 48;
    /// Changes when the atlas started over.
    uint64_t Generation() const { return generation_; }
    /// Glyphs rendered since the atlas was made.
    int GlyphsRendered() const { return rendered_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct PageState {
        std::unique_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int top = 0;  ///< first free row above the shelves
    };

    TTF_Font* FontFor(int pixelSize, bool bold = false);
    Glyph Render(int pixelSize, char32_t codepoint, bool bold);
    bool Place(int w, int h, int& page, int& x, int& y);
    void NewPage();
    void StartOver();

    std::string file_;
    long face_;
    bool ok_ = false;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;              ///< by pixel size, negative for bold
    std::unordered_map<uint64_t, Glyph> glyphs_;  ///< by (bold << 40 | pixel size << 32 | codepoint)
    std::vector<PageState> pages_;
    uint64_t generation_ = 0;
    int rendered_ = 0;
};

}  // namespace engine
