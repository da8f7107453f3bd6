/*
 * Rasterises glyphs on first request and packs them into texture pages, keeping one font handle
 * per size and style. Get looks in the glyph cache and on a miss calls Render, which draws the
 * glyph with SDL_ttf, asks Place for room and copies the coverage into the page's alpha. Place
 * fills shelves on the newest page and opens pages up to the limit, after which StartOver drops
 * all pages and cached glyphs and raises the generation.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kPad = 1;        // empty pixels between cells, so filtering never bleeds
constexpr int kWhiteBlock = 4;  // the white block in page 0's lower-left corner
constexpr int kDiscX = kWhiteBlock + 2;  // the disc's left column, beside the white block

// Blanks move the pen but take no room in a page.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

uint64_t Key(int pixelSize, char32_t c, bool bold) {
    return (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(pixelSize) << 32) | c;
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::string fontFile, long faceIndex) : file_(std::move(fontFile)), face_(faceIndex) {
    // The font library counts its starts, so each atlas starts and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text is off: the font library did not start (") + TTF_GetError() + ")");
        return;
    }
    ttfStarted_ = true;
    // Set before the first FontFor call, which returns null while this is false.
    ok_ = true;
    if (!FontFor(16)) {
        ok_ = false;
        Log::Error("Text is off: the font " + file_ + " cannot be opened (" + TTF_GetError() + ")");
        return;
    }
    // Place works on the last page, so one must exist before the first glyph is requested.
    NewPage();
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

// Bold has its own handle, since the style is set on the handle: size 16 is kept under 16 and bold
// 16 under -16. A failed open is not stored, so the next call tries again.
TTF_Font* GlyphAtlas::FontFor(int pixelSize, bool bold) {
    if (!ok_) return nullptr;
    const int key = bold ? -pixelSize : pixelSize;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), pixelSize, face_);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font) fonts_.emplace(key, font);
    return font;
}

GlyphAtlas::LineMetrics GlyphAtlas::Line(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    TTF_Font* font = FontFor(pixelSize, bold);
    // Without a font the pixel size stands in for both metrics, so layout still gets usable
    // numbers.
    if (!font) return {pixelSize, pixelSize};
    return {TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

Rect GlyphAtlas::WhiteUv() const {
    const float s = static_cast<float>(kPageSize);
    // One texel in from the block's border, texels 1 to 3 of 0 to 4, so bilinear filtering does
    // not pick up the transparent texels around it.
    return {1.0f / s, 1.0f / s, static_cast<float>(kWhiteBlock - 2) / s, static_cast<float>(kWhiteBlock - 2) / s};
}

Rect GlyphAtlas::DiscUv() const {
    const float s = static_cast<float>(kPageSize);
    return {static_cast<float>(kDiscX) / s, 0.0f, static_cast<float>(kDiscSize) / s, static_cast<float>(kDiscSize) / s};
}

void GlyphAtlas::NewPage() {
    PageState page;
    page.texture = std::make_unique<Texture>(kPageSize, kPageSize, "GlyphAtlas" + std::to_string(pages_.size()));
    std::vector<uint8_t>& px = page.texture->MutablePixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;  // white, fully transparent
    // Also true after StartOver has emptied the list, so the white block and disc are drawn again
    // at the same place.
    if (pages_.empty()) {
        auto alpha = [&px](int x, int y) -> uint8_t& {
            return px[(static_cast<size_t>(y) * kPageSize + static_cast<size_t>(x)) * 4 + 3];
        };
        for (int y = 0; y < kWhiteBlock; ++y)
            for (int x = 0; x < kWhiteBlock; ++x) alpha(x, y) = 255;
        // The disc: coverage of each texel by a circle of radius kDiscSize / 2, edge one texel soft.
        const float radius = static_cast<float>(kDiscSize) * 0.5f;
        for (int y = 0; y < kDiscSize; ++y)
            for (int x = 0; x < kDiscSize; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - radius, dy = static_cast<float>(y) + 0.5f - radius;
                // Measured from the texel's centre. At x 0, y 23 the distance is about 23.505,
                // giving 24 - 23.505 + 0.5 = 0.995 and alpha 254; the corner at 0, 0 is about 33.2
                // away and clamps to 0.
                const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                alpha(kDiscX + x, y) = static_cast<uint8_t>(std::lround(coverage * 255.0f));
            }
        // Shelves begin above the block and the disc, at row 49.
        page.top = std::max(kWhiteBlock, kDiscSize) + kPad;
    }
    pages_.push_back(std::move(page));
}

// Destroys the page textures, so references obtained from Page() end here as well as cached
// glyphs.
void GlyphAtlas::StartOver() {
    glyphs_.clear();
    pages_.clear();
    ++generation_;
    NewPage();
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // A full page takes up to three rounds: get a new page, open a shelf, place the cell. The
    // limit ends the search for a cell larger than a page.
    for (int attempt = 0; attempt < kMaxPages + 2; ++attempt) {
        PageState& p = pages_.back();
        for (Shelf& s : p.shelves) {
            // A shelf may be only slightly taller than the cell, to limit wasted rows: a cell 20
            // high accepts shelves from 20 to 27.
            if (s.height < h || s.height > h + h / 4 + 2 || s.x + w + kPad > kPageSize) continue;
            page = static_cast<int>(pages_.size()) - 1;
            x = s.x;
            y = s.y;
            s.x += w + kPad;
            return true;
        }
        if (p.top + h + kPad <= kPageSize && w + kPad <= kPageSize) {
            p.shelves.push_back(Shelf{p.top, h, 0});
            p.top += h + kPad;
            continue;  // the new shelf takes it on the next round
        }
        if (static_cast<int>(pages_.size()) < kMaxPages)
            NewPage();
        else
            StartOver();
    }
    return false;
}

GlyphAtlas::Glyph GlyphAtlas::Render(int pixelSize, char32_t c, bool bold) {
    Glyph g;
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font) return g;
    if (c == U'\t') {
        // A tab is as wide as four spaces; going through Get caches the space too.
        g.advance = Get(pixelSize, U' ', bold).advance * 4;
        return g;
    }
    // The substitute is cached under the codepoint asked for, because Get built its key before
    // this.
    if (!TTF_GlyphIsProvided32(font, c)) c = TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    if (IsBlank(c)) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    // SDL_ttf gives ARGB; in ABGR8888 the bytes are R, G, B, A in memory.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    int page = 0, x = 0, y = 0;
    if (s->w > 0 && s->h > 0 && Place(s->w, s->h, page, x, y)) {
        // Looked up by index only after Place, which may have added or replaced pages.
        std::vector<uint8_t>& px = pages_[static_cast<size_t>(page)].texture->MutablePixels();
        const auto* src = static_cast<const uint8_t*>(s->pixels);
        for (int row = 0; row < s->h; ++row) {
            const uint8_t* line = src + static_cast<size_t>(row) * static_cast<size_t>(s->pitch);
            // Surface rows run top-down and pages bottom-up, so rows are mirrored: with y 49 and
            // height 20, row 0 lands on 68 and row 19 on 49.
            const size_t dst = (static_cast<size_t>(y + s->h - 1 - row) * kPageSize + static_cast<size_t>(x)) * 4;
            for (int col = 0; col < s->w; ++col) px[dst + static_cast<size_t>(col) * 4 + 3] = line[col * 4 + 3];
        }
        g.page = page;
        g.x = x;
        g.y = y;
        g.width = s->w;
        g.height = s->h;
        // A glyph reaching left of the pen moves its cell left by that much; otherwise the cell
        // starts at the pen.
        g.offsetX = std::min(0, minx);
        ++rendered_;
    }
    SDL_FreeSurface(s);
    return g;
}

// The reference stays valid while other glyphs are added, since map growth does not move entries,
// but not once the atlas starts over.
const GlyphAtlas::Glyph& GlyphAtlas::Get(int pixelSize, char32_t c, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    const uint64_t key = Key(pixelSize, c, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const uint64_t generation = generation_;
    Glyph g = Render(pixelSize, c, bold);
    if (generation != generation_) glyphs_.clear();  // started over while placing it
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
