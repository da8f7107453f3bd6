#pragma once
// Building canvas layouts in code: where a rectangle sits in its parent, a child rectangle
// placed that way, and a screen canvas scaled from the game's 1280×720 reference. The UI
// kit's templates, the racing kit's screens and the scenes' own canvases all build on these.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::canvas_build {

/// Where a rectangle sits in its parent: anchors (fractions of the parent), pivot, the
/// anchored position and the size beyond the anchors' span, in canvas units.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size;
};

/// The reference resolution screen canvases scale from.
inline constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

/// Gives `o` a RectTransform (its own, or a new one) laid out by `p`.
RectTransform& Layout(SceneObject& o, const Place& p);
/// A new child rectangle of `parent`.
SceneObject& Child(SceneObject& parent, std::string name, const Place& p);
/// Makes `root` a screen canvas drawn at `sortingOrder`, covering the screen and scaling from
/// the reference resolution with width and height matched half and half.
Canvas& MakeScreenCanvas(SceneObject& root, int sortingOrder);

}  // namespace engine::canvas_build
