#pragma once
// Lays UTF-8 text out in a box, in pixels of the font's size: "\n" starts a line, lines
// longer than the box wrap at spaces or between Chinese characters (never before closing
// punctuation), and the block is aligned in the box. Invalid UTF-8 shows as the replacement
// character. Positions are from the box's top-left corner, y down.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace engine {

struct PlacedGlyph {
    GlyphAtlas::Glyph glyph;
    float x = 0.0f;  ///< the cell's left edge
    float y = 0.0f;  ///< the cell's top edge
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  ///< cells to draw (blanks left out)
    int lines = 0;
    float width = 0.0f;   ///< the widest line
    float height = 0.0f;  ///< all lines
};

struct TextBox {
    float width = 0.0f;   ///< pixels; lines wrap beyond it (0 or less: no wrapping)
    float height = 0.0f;  ///< pixels, for vertical alignment
    float alignX = 0.0f;  ///< 0 left, 0.5 centre, 1 right
    float alignY = 0.0f;  ///< 0 top, 0.5 middle, 1 bottom
};

/// The codepoints of UTF-8 text; a malformed sequence gives U+FFFD and resumes at the next byte.
std::u32string DecodeUtf8(std::string_view text);

void LayoutText(GlyphAtlas& atlas, std::string_view utf8, int pixelSize, const TextBox& box, TextBlock& out,
                bool bold = false);

}  // namespace engine
