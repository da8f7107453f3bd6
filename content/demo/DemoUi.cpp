/*
 * Builds screen controls from nested rectangles. Area creates an object and Fill sizes it; the
 * other builders add images, labels and controls on top and return the component that the caller
 * will use. Panels and texts ignore the pointer, so only the images added directly can catch it.
 * ScreenRoot gives the canvas to build under, and EventSystem is a separate call that no builder
 * makes for you.
 */
#include "content/demo/DemoUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBuild.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandardInputModule.h"

namespace content::demo_ui {

using engine::SceneObject;
using engine::Vector2;

namespace {

// The anchors hold the fractions and the offsets pull each side in by the margin. In a parent 1000
// wide, left 0.44, right 1 and margin 5 give 445 to 995. The right and top offsets are negative
// because they point inward.
engine::RectTransform& Fill(SceneObject& o, const Box& b) {
    auto& rect = o.GetOrAddComponent<engine::RectTransform>();
    rect.SetAnchors({b.left, b.bottom}, {b.right, b.top});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({b.margin, b.margin});
    rect.SetOffsetMax({-b.margin, -b.margin});
    return rect;
}

}  // namespace

SceneObject& ScreenRoot(std::string name, int sortingOrder) {
    SceneObject& root = SceneObject::Create(std::move(name));
    engine::canvas_build::MakeScreenCanvas(root, sortingOrder);
    return root;
}

SceneObject& Area(SceneObject& parent, std::string name, const Box& box) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    Fill(o, box);
    return o;
}

engine::Image& Panel(SceneObject& parent, std::string name, const Box& box, engine::Color color, bool filled) {
    auto& image = Area(parent, std::move(name), box).AddComponent<engine::Image>();
    image.SetColor(color);
    // Keeps a decoration from taking the pointer from the control it lies on.
    image.SetRaycastTarget(false);
    if (filled) {
        image.SetType(engine::Image::Type::Filled);
        image.SetFillMethod(engine::Image::FillMethod::Horizontal);
    }
    return image;
}

engine::Label& Text(SceneObject& parent, std::string name, const Box& box, std::string text, int fontSize,
                    engine::Color color, engine::Label::Alignment alignment) {
    auto& label = Area(parent, std::move(name), box).AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& PushButton(SceneObject& parent, std::string name, const Box& box, std::string caption) {
    SceneObject& o = Area(parent, std::move(name), box);
    // Added directly and not through Panel, which would switch off the raycast target the button
    // needs. The caption ignores the pointer, so a press on the text reaches this image.
    o.AddComponent<engine::Image>().SetColor(kButtonColor);
    auto& button = o.AddComponent<engine::Button>();
    Text(o, "Caption", {}, std::move(caption), 26, kCaption, engine::Label::Alignment::MiddleCenter);
    return button;
}

// The name goes to the whole row, but the slider sits on its "Track" child, so the returned
// component's owner is the track.
engine::Slider& LabeledSlider(SceneObject& parent, std::string name, const Box& box, std::string caption, float min,
                              float max, float value) {
    SceneObject& row = Area(parent, std::move(name), box);
    Text(row, "Caption", {0.0f, 0.0f, 0.42f, 1.0f}, std::move(caption), 22);
    SceneObject& track = Area(row, "Track", {0.44f, 0.25f, 1.0f, 0.75f});
    track.AddComponent<engine::Image>().SetColor({0.25f, 0.25f, 0.28f, 1.0f});
    engine::Image& fill = Panel(track, "Fill", {}, kButtonColor);
    auto& slider = track.AddComponent<engine::Slider>();
    // The slider drives this rectangle to show its value, so the fill is a plain panel and not a
    // `filled` image.
    slider.SetFillRect(fill.Owner().GetComponent<engine::RectTransform>());
    slider.SetRange(min, max);
    // Set after the range, so the value is judged against the right limits, and without notifying,
    // so building the screen triggers no change handler.
    slider.SetValueWithoutNotify(value);
    return slider;
}

engine::Toggle& LabeledToggle(SceneObject& parent, std::string name, const Box& box, std::string caption, bool on) {
    SceneObject& row = Area(parent, std::move(name), box);
    SceneObject& check = Area(row, "Box", {0.0f, 0.1f, 0.12f, 0.9f});
    check.AddComponent<engine::Image>().SetColor({0.92f, 0.92f, 0.9f, 1.0f});
    // The margin of 5 leaves a rim of the light square visible around the mark.
    engine::Image& mark = Panel(check, "Mark", {0.0f, 0.0f, 1.0f, 1.0f, 5.0f}, kButtonColor);
    Text(row, "Caption", {0.16f, 0.0f, 1.0f, 1.0f}, std::move(caption), 22);
    // The toggle sits on the row, not on the square, so its owner carries the given name. It shows
    // or hides the mark, which must be assigned before the state is set for the two to agree from
    // the start.
    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.SetGraphic(&mark);
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

void EventSystem() {
    SceneObject& o = SceneObject::Create("EventSystem");
    o.AddComponent<engine::EventDispatcher>();
    o.AddComponent<engine::StandardInputModule>();
}

}  // namespace content::demo_ui
