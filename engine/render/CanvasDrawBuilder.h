#pragma once
// Turns the canvases into the UI part of a frame plan: every enabled root canvas bottom first,
// each graphic in the canvas's draw order (sibling order, group opacity multiplied in, masks
// as clip rectangles), images as quads (a filled image as its bar or its radial wipe), labels
// as one quad per glyph from the glyph atlas (a drop shadow as the same quads behind, offset).
// A plain image with rounded corners is nine quads from the atlas's disc (the corners from
// its quarters, the sides and middle stretched from its centre lines), a shaded one has
// darker lower vertices. Neighbouring quads that share a texture and a clip rectangle go into
// one draw call; plain images draw from the atlas's white block and disc, so a panel of
// images and labels is usually a single call.

#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace engine {

class GlyphAtlas;
class Image;
class Label;

class CanvasDrawBuilder {
public:
    /// Without an atlas (the null renderer loads no font) labels are left out.
    explicit CanvasDrawBuilder(GlyphAtlas* atlas) : atlas_(atlas) {}

    /// Appends every enabled root canvas to `ui`, bottom first.
    void Build(UiPass& ui);

private:
    void AddCanvas(const Canvas& canvas, UiPass& ui);
    void AddImage(const CanvasDrawItem& item, const Image& image, UiPass& ui);
    void AddLabel(const CanvasDrawItem& item, const Label& label, UiPass& ui);
    /// Appends a triangle list drawn with `texture` under the item's clip.
    void Emit(UiPass& ui, const Texture* texture, const CanvasDrawItem& item, const UiVertex* v, int count);
    void Quad(UiPass& ui, const Texture* texture, const CanvasDrawItem& item, const Vector2 (&screen)[4],
              const Rect& uv, Color color);
    /// The part `area` of the item's rectangle (its own space) with texture coordinates `uv`,
    /// its colour shaded from `shade` at the rectangle's lower edge to 1 at its upper edge.
    void AreaQuad(UiPass& ui, const Texture* texture, const CanvasDrawItem& item, const Rect& area, const Rect& uv,
                  Color color, float shade);
    /// A rectangle (the item's own space) with corners of `radius`, from the atlas's disc.
    void RoundedRect(UiPass& ui, const CanvasDrawItem& item, const Rect& area, float radius, Color color,
                     float shade);

    GlyphAtlas* atlas_;
    std::vector<CanvasDrawItem> items_;
    TextBlock text_;
};

}  // namespace engine
