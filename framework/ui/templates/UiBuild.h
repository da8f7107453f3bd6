#pragma once
// The UI kit's helpers for building canvas templates in code: a child rectangle placed by anchors,
// and the usual pieces on it (an image, a label, a button with a caption).

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ZEM::ui_build {

/// Where a rectangle sits in its parent (anchors, pivot, anchored position, size delta).
using Place = engine::canvas_build::Place;

/// A fixed-size rectangle centred on `position` from the parent's centre.
Place Centered(engine::Vector2 position, engine::Vector2 size);
/// Covers the parent, inset by `inset` on every side.
Place Stretch(float inset = 0.0f);

/// Makes `root` a screen canvas of its own, drawn at `sortingOrder`, scaling with the screen
/// from the kit's reference of 1280×720 with width and height matched half and half.
engine::Canvas& ScreenCanvas(engine::SceneObject& root, int sortingOrder);
/// Gives `o` a RectTransform laid out by `p`; a new child rectangle laid out by `p`.
using engine::canvas_build::Child;
using engine::canvas_build::Layout;
engine::Image& AddImage(engine::SceneObject& o, engine::Color color, bool raycastTarget = true);
/// An image with rounded corners: a card, a pill, a badge.
engine::Image& AddCard(engine::SceneObject& o, engine::Color color, float radius = 20.0f, bool raycastTarget = true);
/// A label that takes no pointer input; light text gets a soft shadow so it reads on any
/// background.
engine::Label& AddLabel(engine::SceneObject& o, std::string text, int fontSize, engine::Color color);
/// A child button with a background image and a caption label; returns the button. The face
/// is rounded and shaded, the caption bold, white on a dark or saturated face and ink on a
/// light one.
engine::Button& AddButton(engine::SceneObject& parent, std::string name, const Place& p, std::string caption,
                          engine::Color background, engine::Label** captionOut = nullptr);
/// Dresses `panel` as a dialog: its own image becomes a rounded light card and a coloured
/// header band goes along its top (`headerHeight` units; the title label sits on it, white).
/// Call before adding the panel's other children, so they draw over the band.
void DialogFrame(engine::SceneObject& panel, float headerHeight = 72.0f, engine::Color header = {0.98f, 0.56f, 0.12f, 1.0f});
/// Where a dialog's title goes on its header band.
Place DialogTitle(float headerHeight = 72.0f);
/// A dialog's close button, in the header's right end.
engine::Button& AddCloseButton(engine::SceneObject& panel, float headerHeight = 72.0f);

inline constexpr engine::Color kPanel{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
inline constexpr engine::Color kInk{0.13f, 0.13f, 0.15f, 1.0f};
inline constexpr engine::Color kAccent{0.98f, 0.58f, 0.12f, 1.0f};
inline constexpr engine::Color kQuiet{0.40f, 0.44f, 0.52f, 1.0f};
/// Dark translucent pills and cards over the 3D view (the menu's top bar, badges).
inline constexpr engine::Color kGlass{0.06f, 0.08f, 0.13f, 0.80f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color kWhiteText{0.98f, 0.98f, 0.97f, 1.0f};
inline constexpr float kButtonRadius = 14.0f;

}  // namespace ZEM::ui_build
