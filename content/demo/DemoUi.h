#pragma once
// Building the road run's and the garage's screens in code. Rectangles are given as a box of
// fractions of the parent (left, bottom, right, top) and a margin in canvas units inside it,
// which is how these screens are laid out: bars and buttons pinned to a side of the screen.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace content::demo_ui {

/// Fractions of the parent: left, bottom, right, top.
struct Box {
    float left = 0.0f, bottom = 0.0f, right = 1.0f, top = 1.0f;
    float margin = 0.0f;  ///< canvas units kept free inside the box on every side
};

/// A screen canvas on a new root object, scaled from 1280 × 720.
engine::SceneObject& ScreenRoot(std::string name, int sortingOrder);
/// A new rectangle filling `box` of `parent`.
engine::SceneObject& Area(engine::SceneObject& parent, std::string name, const Box& box);
/// A coloured rectangle (a bar's fill when `filled`).
engine::Image& Panel(engine::SceneObject& parent, std::string name, const Box& box, engine::Color color,
                     bool filled = false);
engine::Label& Text(engine::SceneObject& parent, std::string name, const Box& box, std::string text, int fontSize,
                    engine::Color color = engine::Color::White,
                    engine::Label::Alignment alignment = engine::Label::Alignment::MiddleLeft);
/// A button with a background and a caption; it carries the object's name.
engine::Button& PushButton(engine::SceneObject& parent, std::string name, const Box& box, std::string caption);
/// A caption on the left, a track with a fill on the right.
engine::Slider& LabeledSlider(engine::SceneObject& parent, std::string name, const Box& box, std::string caption,
                              float min, float max, float value);
/// A check box with its caption.
engine::Toggle& LabeledToggle(engine::SceneObject& parent, std::string name, const Box& box, std::string caption,
                              bool on);
/// The event dispatcher and its input module, on a new root object.
void EventSystem();

inline constexpr engine::Color kButtonColor{0.93f, 0.58f, 0.12f, 1.0f};
inline constexpr engine::Color kDark{0.08f, 0.08f, 0.1f, 0.75f};
inline constexpr engine::Color kCaption{0.1f, 0.08f, 0.06f, 1.0f};

}  // namespace content::demo_ui
