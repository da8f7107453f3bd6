#pragma once
// Small helpers for building canvas templates in code: a child rectangle placed by anchors,
// and the usual pieces on it (an image, a label, a button with a caption).

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace content::ui_build {

/// Where a rectangle sits in its parent.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;  ///< anchored position
    engine::Vector2 size;      ///< size delta
};

/// A fixed-size rectangle centred on `position` from the parent's centre.
Place Centered(engine::Vector2 position, engine::Vector2 size);
/// Covers the parent, inset by `inset` on every side.
Place Stretch(float inset = 0.0f);

/// Makes `root` a screen canvas of its own, drawn at `sortingOrder`, scaling with the screen
/// from the kit's reference of 1280×720 with width and height matched half and half.
engine::Canvas& ScreenCanvas(engine::SceneObject& root, int sortingOrder);
/// Gives `o` a RectTransform laid out by `p`.
engine::RectTransform& Layout(engine::SceneObject& o, const Place& p);
/// A new child rectangle.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name, const Place& p);
engine::Image& AddImage(engine::SceneObject& o, engine::Color color, bool raycastTarget = true);
/// A label that takes no pointer input.
engine::Label& AddLabel(engine::SceneObject& o, std::string text, int fontSize, engine::Color color);
/// A child button with a background image and a caption label; returns the button.
engine::Button& AddButton(engine::SceneObject& parent, std::string name, const Place& p, std::string caption,
                          engine::Color background, engine::Label** captionOut = nullptr);

inline constexpr engine::Color kPanel{0.96f, 0.96f, 0.94f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kInk{0.13f, 0.13f, 0.15f, 1.0f};
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
inline constexpr engine::Color kQuiet{0.62f, 0.64f, 0.68f, 1.0f};

}  // namespace content::ui_build
