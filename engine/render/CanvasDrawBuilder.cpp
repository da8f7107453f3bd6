/*
 * Turns the images and labels of the canvases into coloured, textured triangles appended to a
 * UiPass. Build walks the root canvases in draw order, and AddCanvas hands each item to AddImage
 * or AddLabel. These work out shapes in canvas units, map them through the item's toScreen matrix
 * and end in Emit, which appends the vertices and extends or opens a draw call. Text and shapes
 * without a sprite share the glyph atlas, whose generation Build compares before and after the
 * walk to learn whether the glyph positions still hold.
 */
#include "engine/render/CanvasDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

// Relies on the enumerators being numbered three to a row: 5 gives column 2 and row 1, so {1,
// 0.5}.
Vector2 AlignmentOf(Label::Alignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

/// Where a ray from the rectangle's centre at `degrees` leaves the rectangle.
Vector2 OnRim(const Rect& r, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The nearer of the two sides wins. For a 100 by 40 rectangle at 45 degrees the side is 70.7
    // away and the top 28.3, so the ray leaves through the top, 20 right of and 20 above the
    // centre. A direction almost parallel to a side skips that side instead of dividing by nearly
    // zero.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
    return r.Center() + Vector2{dx, dy} * t;
}

}  // namespace

void CanvasDrawBuilder::Build(UiPass& ui) {
    // A glyph atlas that starts over mid-frame invalidates the glyphs placed so far: once more.
    const size_t vertices = ui.vertices.size(), calls = ui.calls.size();
    const int quads = ui.quads;
    // Two passes at most, so text that keeps restarting the atlas cannot hold up the frame for
    // ever.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = atlas_ ? atlas_->Generation() : 0;
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) AddCanvas(*canvas, ui);
        if (!atlas_ || atlas_->Generation() == generation) return;
        ui.vertices.resize(vertices);
        ui.calls.resize(calls);
        ui.quads = quads;
    }
}

void CanvasDrawBuilder::AddCanvas(const Canvas& canvas, UiPass& ui) {
    items_.clear();
    canvas.CollectDrawList(items_);
    for (const CanvasDrawItem& item : items_) {
        // A graphic that is neither an image nor a label adds nothing.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            AddImage(item, *image, ui);
        else if (const auto* label = dynamic_cast<const Label*>(item.graphic))
            AddLabel(item, *label, ui);
    }
}

void CanvasDrawBuilder::Emit(UiPass& ui, const Texture* texture, const CanvasDrawItem& item, const UiVertex* v,
                             int count) {
    if (count <= 0) return;
    const int first = static_cast<int>(ui.vertices.size());
    ui.vertices.insert(ui.vertices.end(), v, v + count);
    if (!ui.calls.empty()) {
        UiDrawCall& last = ui.calls.back();
        // Only the last call may grow, since joining an earlier one would change what covers what.
        // The clip rectangles are compared only when clipping is on. Two adjoining quads with
        // equal texture and clip thus become one call of 12 vertices.
        const bool sameClip = last.clip == item.clipped && (!item.clipped || last.clipRect == item.clipRect);
        if (last.texture == texture && sameClip && last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            return;
        }
    }
    ui.calls.push_back(UiDrawCall{texture, first, count, item.clipped, item.clipRect});
}

// Takes corners already in screen space, counter-clockwise from the lower left, and gives all of
// them one colour; glyphs use it because they may be snapped to pixels first.
void CanvasDrawBuilder::Quad(UiPass& ui, const Texture* texture, const CanvasDrawItem& item,
                             const Vector2 (&p)[4], const Rect& uv, Color color) {
    const Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    UiVertex v[6];
    int n = 0;
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) v[n++] = UiVertex{p[i], t[i], color};
    Emit(ui, texture, item, v, 6);
    ++ui.quads;
}

void CanvasDrawBuilder::AreaQuad(UiPass& ui, const Texture* texture, const CanvasDrawItem& item, const Rect& area,
                                 const Rect& uv, Color color, float shade) {
    const Rect& whole = item.rect;
    // The shade is measured over the item's whole rectangle, not over `area`, so the pieces of a
    // rounded box or a partly filled bar join without a step. With a shade of 0.6, halfway up
    // gives 0.6 + 0.4 * 0.5 = 0.8 of the colour; the top keeps it in full.
    auto shaded = [&](float y) {
        const float t = whole.height > 0.0f ? Mathf::Clamp01((y - whole.y) / whole.height) : 1.0f;
        const float k = shade + (1.0f - shade) * t;
        return Color{Mathf::Clamp01(color.r * k), Mathf::Clamp01(color.g * k), Mathf::Clamp01(color.b * k), color.a};
    };
    const Vector2 corner[4] = {{area.xMin(), area.yMin()}, {area.xMax(), area.yMin()}, {area.xMax(), area.yMax()},
                               {area.xMin(), area.yMax()}};
    const Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    UiVertex v[6];
    int n = 0;
    for (int i : {0, 1, 2, 0, 2, 3}) v[n++] = UiVertex{item.toScreen.Apply(corner[i]), t[i], shaded(corner[i].y)};
    Emit(ui, texture, item, v, 6);
    ++ui.quads;
}

void CanvasDrawBuilder::RoundedRect(UiPass& ui, const CanvasDrawItem& item, const Rect& area, float radius,
                                    Color color, float shade) {
    // Limits the radius to half the shorter side: a 100 by 20 area with radius 16 gets 10, and the
    // middle row, now without height, is skipped below.
    const float r = std::min({radius, area.width * 0.5f, area.height * 0.5f});
    const Rect disc = atlas_ && atlas_->Ok() ? atlas_->DiscUv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Texture* texture = atlas_ && atlas_->Ok() ? &atlas_->Page(0) : nullptr;
    const float xs[4] = {area.xMin(), area.xMin() + r, area.xMax() - r, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + r, area.yMax() - r, area.yMax()};
    const float cu = disc.x + disc.width * 0.5f, cv = disc.y + disc.height * 0.5f;
    // The repeated centre coordinate gives each corner cell a quarter of the disc, while the edge
    // and middle cells stretch its centre, so nine cells make any size of box with round corners.
    const float us[4] = {disc.xMin(), cu, cu, disc.xMax()};
    const float vs[4] = {disc.yMin(), cv, cv, disc.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                AreaQuad(ui, texture, item, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, shade);
}

void CanvasDrawBuilder::AddImage(const CanvasDrawItem& item, const Image& image, UiPass& ui) {
    Color color = image.GetColor();
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    const Texture* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool plain = false;
    if (const Sprite* sprite = image.GetSprite(); sprite && sprite->GetTexture()) {
        texture = sprite->GetTexture();
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const Rect r = sprite->GetRect();
        // Sprite rectangles are in texture pixels: 64 wide at x 128 of a 256 wide texture gives u
        // 0.5 and width 0.25.
        uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
    } else {
        plain = true;
        if (atlas_ && atlas_->Ok()) {
            // Same page as the disc, so neighbouring plain and rounded shapes can share a draw
            // call.
            texture = &atlas_->Page(0);
            uv = atlas_->WhiteUv();
        }
    }
    Rect r = item.rect;
    const float fill = image.FillAmount();
    if (image.GetType() == Image::Type::Filled) {
        if (fill <= 0.0f) return;
        // A full wipe falls through to the ordinary rectangle below, which also brings its
        // rounding and shade.
        if (image.GetFillMethod() == Image::FillMethod::Radial360 && fill < 1.0f) {
            // A wipe from the top, clockwise: a fan from the centre over the rim points, with
            // the corners the sweep passes so the edges stay straight.
            const float start = 90.0f, end = 90.0f - 360.0f * fill;
            std::vector<float> angles{start};
            const float corner = std::atan2(r.height, r.width) / Mathf::Deg2Rad;
            // Corners run clockwise from the upper right, written as angles falling from 90
            // towards -270. A square filled to 0.25 sweeps from 90 to 0 and passes only the corner
            // at 45, which makes two triangles.
            for (float c : {corner, -corner, -180.0f + corner, -180.0f - corner})
                if (c < start && c > end) angles.push_back(c);
            angles.push_back(end);
            // Descending order is required, because each neighbouring pair becomes one triangle of
            // the fan.
            std::sort(angles.begin(), angles.end(), std::greater<>());
            angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
            auto toUv = [&](Vector2 p) {
                return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
            };
            std::vector<UiVertex> fan;
            const Vector2 c = r.Center();
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                const Vector2 a = OnRim(r, angles[i]), b = OnRim(r, angles[i + 1]);
                for (Vector2 p : {c, a, b}) fan.push_back(UiVertex{item.toScreen.Apply(p), toUv(p), color});
            }
            Emit(ui, texture, item, fan.data(), static_cast<int>(fan.size()));
            ++ui.quads;
            return;
        }
        if (image.GetFillMethod() == Image::FillMethod::Horizontal) {
            // Cutting the texture by the same share crops the picture instead of squeezing it:
            // 0.25 of a 200 wide bar shows its left 50 units.
            r.width *= fill;
            uv.width *= fill;
        } else if (image.GetFillMethod() == Image::FillMethod::Vertical) {
            r.height *= fill;
            uv.height *= fill;
        }
    }
    // Uses the already cut rectangle, so a partly filled bar is rounded at its moving end too.
    if (plain && image.CornerRadius() > 0.0f) {
        RoundedRect(ui, item, r, image.CornerRadius(), color, image.BottomShade());
        return;
    }
    AreaQuad(ui, texture, item, r, uv, color, image.BottomShade());
}

void CanvasDrawBuilder::AddLabel(const CanvasDrawItem& item, const Label& label, UiPass& ui) {
    if (!atlas_ || !atlas_->Ok() || label.Text().empty()) return;
    Color color = label.GetColor();
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    const UiMatrix& m = item.toScreen;
    // The determinant is the area factor, so its root is the length factor, whatever the rotation:
    // doubling both axes gives 4, then 2.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    // Glyphs are requested at their size on screen: font size 18 at scale 1.5 asks for 27 pixels.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale)), 1, 256);
    const Rect& r = item.rect;
    const Vector2 align = AlignmentOf(label.GetAlignment());
    // The box is passed in pixels to match the glyph size, so the positions that come back are
    // divided by `scale` below to return to canvas units.
    LayoutText(*atlas_, label.Text(), pixelSize, TextBox{r.width * scale, r.height * scale, align.x, align.y}, text_,
               label.Bold());
    // On an unturned, evenly scaled canvas each cell lands on whole pixels, one texel a pixel.
    const bool snap = m.b == 0.0f && m.c == 0.0f && std::fabs(m.a - m.d) < 1e-4f;
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    auto glyphs = [&](Vector2 offset, Color tint) {
        for (const PlacedGlyph& g : text_.glyphs) {
            const float w = static_cast<float>(g.glyph.width), h = static_cast<float>(g.glyph.height);
            Vector2 p[4];
            if (snap) {
                // Glyph y counts down from the top of the box, while canvas y grows upwards.
                const Vector2 topLeft = m.Apply({r.xMin() + g.x / scale + offset.x, r.yMax() - g.y / scale + offset.y});
                const float x0 = std::round(topLeft.x), y1 = std::round(topLeft.y);
                p[0] = {x0, y1 - h}, p[1] = {x0 + w, y1 - h}, p[2] = {x0 + w, y1}, p[3] = {x0, y1};
            } else {
                // The cell's size is divided by the scale because the matrix multiplies it back.
                const float x0 = r.xMin() + g.x / scale + offset.x, x1 = x0 + w / scale;
                const float y1 = r.yMax() - g.y / scale + offset.y, y0 = y1 - h / scale;
                p[0] = m.Apply({x0, y0}), p[1] = m.Apply({x1, y0}), p[2] = m.Apply({x1, y1}), p[3] = m.Apply({x0, y1});
            }
            const Rect uv{static_cast<float>(g.glyph.x) / page, static_cast<float>(g.glyph.y) / page, w / page,
                          h / page};
            Quad(ui, &atlas_->Page(g.glyph.page), item, p, uv, tint);
        }
    };
    // Goes first so the text lies over it; the offset is in canvas units and therefore grows with
    // the canvas.
    if (Color shadow = label.ShadowColor(); shadow.a > 0.0f) {
        shadow.a *= color.a;  // fades with the text
        glyphs(label.ShadowOffset(), shadow);
    }
    glyphs({}, color);
}

}  // namespace engine
