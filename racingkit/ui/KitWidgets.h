#pragma once
// Small builders for the kit's canvas layouts (the stage UI and the garage): a screen canvas,
// rectangles placed by anchors, and the pieces that go on them. Buttons are wired by content
// bindings to a component's methods registered by name, so clones keep their wiring.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace racingkit::widgets {

/// Where a rectangle sits in its parent: anchors (fractions of the parent), the offset of its
/// centre from the anchors' centre and its size beyond the anchors' span, in canvas units.
struct Spot {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 offset;
    engine::Vector2 size;
};

/// A fixed-size rectangle anchored at one point of its parent (0..1 each way).
Spot At(engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
/// The parent's whole rectangle.
Spot Whole();

// The kit's look: dark translucent cards with rounded corners, orange buttons for the main
// action and slate ones for the others, white text with a soft shadow.
inline constexpr engine::Color kPanelColour{0.06f, 0.08f, 0.13f, 0.80f};
inline constexpr engine::Color kTextColour{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr engine::Color kButtonColour{0.98f, 0.55f, 0.12f, 1.0f};
inline constexpr engine::Color kQuietColour{0.29f, 0.33f, 0.41f, 1.0f};
inline constexpr engine::Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr float kCornerRadius = 12.0f;  ///< of cards and buttons, canvas units
inline constexpr float kButtonShade = 0.78f;   ///< a button's lower edge, relative to its upper

/// Makes `root` a screen canvas scaling from 1280×720, drawn at `sortingOrder`.
void MakeScreenCanvas(engine::SceneObject& root, int sortingOrder);
/// A new child rectangle.
engine::SceneObject& Box(engine::SceneObject& parent, std::string name, const Spot& spot);
/// A child rectangle filled with a colour.
engine::Image& Panel(engine::SceneObject& parent, std::string name, const Spot& spot, engine::Color colour);
/// A child rectangle with rounded corners filled with a colour: a card that holds a group.
engine::Image& Card(engine::SceneObject& parent, std::string name, const Spot& spot,
                    engine::Color colour = kPanelColour, float radius = kCornerRadius);
/// A child text that does not take the pointer, with the kit's soft shadow.
engine::Label& Text(engine::SceneObject& parent, std::string name, const Spot& spot, std::string text, int fontSize,
                    engine::Label::Alignment alignment = engine::Label::Alignment::MiddleCenter);
/// A child button (a rounded, shaded face with a bold caption) and no wiring (code sets its
/// listeners).
engine::Button& CaptionButton(engine::SceneObject& parent, std::string name, const Spot& spot, std::string caption,
                              engine::Color colour = kButtonColour);
/// A child button with a caption, bound to `target`'s method registered as `method`.
engine::Button& ActionButton(engine::SceneObject& parent, std::string name, const Spot& spot, std::string caption,
                             engine::Component& target, std::string method, engine::Value argument = {},
                             engine::Color colour = kButtonColour);

}  // namespace racingkit::widgets
