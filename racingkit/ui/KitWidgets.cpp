/*
 * Builds canvas pieces in layers: Box makes the child rectangle, Panel and Text add a component to
 * one, and Card rounds a Panel. CaptionButton joins a Card, a button and a Text, and ActionButton
 * adds the binding. Builders other than Box return the new component, and its Owner() is the
 * object to hang further children on.
 */
#include "racingkit/ui/KitWidgets.h"

#include "engine/ui/CanvasBuild.h"

namespace racingkit::widgets {

using engine::SceneObject;
using engine::Vector2;

Spot At(Vector2 anchor, Vector2 offset, Vector2 size) { return Spot{anchor, anchor, offset, size}; }
// The anchors span the parent and nothing is added to that span, so the rectangle follows the
// parent's size.
Spot Whole() { return Spot{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}}; }

void MakeScreenCanvas(SceneObject& root, int sortingOrder) { engine::canvas_build::MakeScreenCanvas(root, sortingOrder); }

// The centred pivot is what makes a spot's offset place the rectangle's middle and not a corner.
SceneObject& Box(SceneObject& parent, std::string name, const Spot& spot) {
    return engine::canvas_build::Child(parent, std::move(name),
                                       {spot.anchorMin, spot.anchorMax, {0.5f, 0.5f}, spot.offset, spot.size});
}

engine::Image& Panel(SceneObject& parent, std::string name, const Spot& spot, engine::Color colour) {
    auto& image = Box(parent, std::move(name), spot).AddComponent<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Image& Card(SceneObject& parent, std::string name, const Spot& spot, engine::Color colour, float radius) {
    engine::Image& image = Panel(parent, std::move(name), spot, colour);
    image.SetCornerRadius(radius);
    return image;
}

engine::Label& Text(SceneObject& parent, std::string name, const Spot& spot, std::string text, int fontSize,
                    engine::Label::Alignment alignment) {
    auto& label = Box(parent, std::move(name), spot).AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(kTextColour);
    label.SetShadow(kTextShadow, fontSize >= 40 ? engine::Vector2{3.0f, -3.0f} : engine::Vector2{1.5f, -1.5f});
    // Otherwise a caption lying over its button's face could take the pointer in the button's
    // place.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& CaptionButton(SceneObject& parent, std::string name, const Spot& spot, std::string caption,
                              engine::Color colour) {
    engine::Image& face = Card(parent, std::move(name), spot, colour);
    face.SetBottomShade(kButtonShade);
    auto& button = face.Owner().AddComponent<engine::Button>();
    // Buttons lower than 56 units get the smaller caption. A height of 0 means the spot takes its
    // height from its anchors, so it keeps the size 26.
    const int size = spot.size.y > 0.0f && spot.size.y < 56.0f ? 22 : 26;
    Text(face.Owner(), "Caption", Whole(), std::move(caption), size).SetBold(true);
    return button;
}

engine::Button& ActionButton(SceneObject& parent, std::string name, const Spot& spot, std::string caption,
                             engine::Component& target, std::string method, engine::Value argument,
                             engine::Color colour) {
    engine::Button& button = CaptionButton(parent, std::move(name), spot, std::move(caption), colour);
    button.onClick.AddBinding(target, std::move(method), std::move(argument));
    return button;
}

}  // namespace racingkit::widgets
