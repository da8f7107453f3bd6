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

Vector2 AlignmentOf(Label::Alignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

/// Where a ray from the rectangle's centre at `degrees` leaves the rectangle.
Vector2 OnRim(const Rect& r, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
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
        const bool sameClip = last.clip == item.clipped && (!item.clipped || last.clipRect == item.clipRect);
        if (last.texture == texture && sameClip && last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            return;
        }
    }
    ui.calls.push_back(UiDrawCall{texture, first, count, item.clipped, item.clipRect});
}

void CanvasDrawBuilder::Quad(UiPass& ui, const Texture* texture, const CanvasDrawItem& item,
                             const Vector2 (&p)[4], const Rect& uv, Color color) {
    const Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    UiVertex v[6];
    int n = 0;
    for (int i : {0, 1, 2, 0, 2, 3}) v[n++] = UiVertex{p[i], t[i], color};
    Emit(ui, texture, item, v, 6);
    ++ui.quads;
}

void CanvasDrawBuilder::AddImage(const CanvasDrawItem& item, const Image& image, UiPass& ui) {
    Color color = image.GetColor();
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    const Texture* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (const Sprite* sprite = image.GetSprite(); sprite && sprite->GetTexture()) {
        texture = sprite->GetTexture();
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const Rect r = sprite->GetRect();
        uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
    } else if (atlas_ && atlas_->Ok()) {
        texture = &atlas_->Page(0);
        uv = atlas_->WhiteUv();
    }
    Rect r = item.rect;
    const float fill = image.FillAmount();
    if (image.GetType() == Image::Type::Filled) {
        if (fill <= 0.0f) return;
        if (image.GetFillMethod() == Image::FillMethod::Radial360 && fill < 1.0f) {
            // A wipe from the top, clockwise: a fan from the centre over the rim points, with
            // the corners the sweep passes so the edges stay straight.
            const float start = 90.0f, end = 90.0f - 360.0f * fill;
            std::vector<float> angles{start};
            const float corner = std::atan2(r.height, r.width) / Mathf::Deg2Rad;
            for (float c : {corner, -corner, -180.0f + corner, -180.0f - corner})
                if (c < start && c > end) angles.push_back(c);
            angles.push_back(end);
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
            r.width *= fill;
            uv.width *= fill;
        } else if (image.GetFillMethod() == Image::FillMethod::Vertical) {
            r.height *= fill;
            uv.height *= fill;
        }
    }
    const Vector2 p[4] = {item.toScreen.Apply({r.xMin(), r.yMin()}), item.toScreen.Apply({r.xMax(), r.yMin()}),
                          item.toScreen.Apply({r.xMax(), r.yMax()}), item.toScreen.Apply({r.xMin(), r.yMax()})};
    Quad(ui, texture, item, p, uv, color);
}

void CanvasDrawBuilder::AddLabel(const CanvasDrawItem& item, const Label& label, UiPass& ui) {
    if (!atlas_ || !atlas_->Ok() || label.Text().empty()) return;
    Color color = label.GetColor();
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    const UiMatrix& m = item.toScreen;
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale)), 1, 256);
    const Rect& r = item.rect;
    const Vector2 align = AlignmentOf(label.GetAlignment());
    LayoutText(*atlas_, label.Text(), pixelSize, TextBox{r.width * scale, r.height * scale, align.x, align.y}, text_);
    // On an unturned, evenly scaled canvas each cell lands on whole pixels, one texel a pixel.
    const bool snap = m.b == 0.0f && m.c == 0.0f && std::fabs(m.a - m.d) < 1e-4f;
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    for (const PlacedGlyph& g : text_.glyphs) {
        const float w = static_cast<float>(g.glyph.width), h = static_cast<float>(g.glyph.height);
        Vector2 p[4];
        if (snap) {
            const Vector2 topLeft = m.Apply({r.xMin() + g.x / scale, r.yMax() - g.y / scale});
            const float x0 = std::round(topLeft.x), y1 = std::round(topLeft.y);
            p[0] = {x0, y1 - h}, p[1] = {x0 + w, y1 - h}, p[2] = {x0 + w, y1}, p[3] = {x0, y1};
        } else {
            const float x0 = r.xMin() + g.x / scale, x1 = x0 + w / scale;
            const float y1 = r.yMax() - g.y / scale, y0 = y1 - h / scale;
            p[0] = m.Apply({x0, y0}), p[1] = m.Apply({x1, y0}), p[2] = m.Apply({x1, y1}), p[3] = m.Apply({x0, y1});
        }
        const Rect uv{static_cast<float>(g.glyph.x) / page, static_cast<float>(g.glyph.y) / page, w / page, h / page};
        Quad(ui, &atlas_->Page(g.glyph.page), item, p, uv, color);
    }
}

}  // namespace engine
