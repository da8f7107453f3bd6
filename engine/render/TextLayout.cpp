/*
 * Decodes UTF-8 into codepoints, looks up a glyph for each and arranges the glyphs in a box.
 * LayoutText works in two passes. The first fills lines of cells, wrapping when the next visible
 * cell would overflow. The second needs the finished line count and widths to align the block, and
 * emits only glyphs that have something to draw.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Script blocks, mainly East Asian, whose text has no spaces between words, so LayoutText may
// break next to such a character.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

/// Punctuation that must not begin a line.
bool IsClosing(char32_t c) {
    static constexpr char32_t kClosing[] = U"，。、！？；：）》」』】〕…”’,.!?;:)]}%";
    // The array includes the literal's terminating zero; testing k first keeps U+0000 from
    // counting as punctuation.
    for (char32_t k : kClosing)
        if (k && k == c) return true;
    return false;
}

struct Cell {
    char32_t c;
    GlyphAtlas::Glyph glyph;
};

}  // namespace

// The lead byte gives the number of continuation bytes, and each of those adds six bits: E2 82 AC
// goes 0x2, 0x82, 0x20AC. A failed sequence consumes one byte only, so the encoded surrogate ED A0
// 80 yields three U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        }
        // A stray continuation byte or an invalid lead leaves extra at 0, and a sequence cut off
        // by the end of the text fails here before s[i + k] could read past it.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by extra: C0 80 decodes to 0, below the 0x80 a two-byte form must reach,
        // so it is rejected.
        if (ok && (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

void LayoutText(GlyphAtlas& atlas, std::string_view utf8, int pixelSize, const TextBox& box, TextBlock& out,
                bool bold) {
    // Reset first, so a caller reusing the block gets an empty one, with no stale glyphs, when the
    // atlas is unusable.
    out = TextBlock{};
    if (!atlas.Ok()) return;
    const GlyphAtlas::LineMetrics metrics = atlas.Line(pixelSize, bold);
    const std::u32string text = DecodeUtf8(utf8);

    // Break the text into lines of cells.
    std::vector<std::vector<Cell>> lines(1);
    auto width = [](const std::vector<Cell>& line, size_t end) {
        float w = 0.0f;
        for (size_t i = 0; i < end; ++i) w += static_cast<float>(line[i].glyph.advance);
        return w;
    };
    float lineWidth = 0.0f;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            continue;
        }
        Cell cell{c, atlas.Get(pixelSize, c, bold)};
        std::vector<Cell>& line = lines.back();
        // Blanks never trigger a wrap; they may hang past the edge and are trimmed if the line
        // wraps there.
        const bool blank = c == U' ' || c == 0x3000;
        // The line must hold something already: a single glyph wider than the box stays on it
        // instead of leaving an empty line before it.
        if (box.width > 0.0f && !blank && !line.empty() &&
            lineWidth + static_cast<float>(cell.glyph.advance) > box.width) {
            // Last place to break: after a space, or between wide characters, not before closing marks.
            size_t cut = line.size();
            bool found = false;
            // Searches backwards, starting with the gap between the line's end and c. With
            // advances of 10 and a box of 40, "ab cd" overflows at d; the cut falls after the
            // space, "c" is carried over and d joins it.
            for (size_t i = line.size(); i > 0; --i) {
                const char32_t before = line[i - 1].c;
                const char32_t after = i < line.size() ? line[i].c : c;
                if (before == U' ' || before == 0x3000 || ((IsWide(before) || IsWide(after)) && !IsClosing(after))) {
                    cut = i;
                    found = true;
                    break;
                }
            }
            // A word without any break point is split right before c.
            if (!found) cut = line.size();
            std::vector<Cell> carried(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            line.resize(cut);
            while (!line.empty() && (line.back().c == U' ' || line.back().c == 0x3000)) line.pop_back();
            lines.push_back(std::move(carried));
            // Measured again because the carried cells already take up room on the new line.
            lineWidth = width(lines.back(), lines.back().size());
        }
        lines.back().push_back(cell);
        lineWidth += static_cast<float>(cell.glyph.advance);
    }

    // Place the lines in the box.
    out.lines = static_cast<int>(lines.size());
    const float skip = static_cast<float>(metrics.lineSkip);
    // The last line adds its full height, not a skip: 3 lines with skip 20 and height 18 give 58.
    // Empty text still counts as one line.
    out.height = skip * static_cast<float>(out.lines - 1) + static_cast<float>(metrics.height);
    const float top = (box.height - out.height) * box.alignY;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::vector<Cell>& line = lines[l];
        const float w = width(line, line.size());
        out.width = std::max(out.width, w);
        // Without wrapping the box width may be 0; alignX 0.5 then centres the line on x = 0, so a
        // 60 pixel line starts at -30.
        float pen = (box.width - w) * box.alignX;
        const float y = top + skip * static_cast<float>(l);
        for (const Cell& cell : line) {
            if (cell.glyph.width > 0) out.glyphs.push_back({cell.glyph, pen + static_cast<float>(cell.glyph.offsetX), y});
            pen += static_cast<float>(cell.glyph.advance);
        }
    }
}

}  // namespace engine
