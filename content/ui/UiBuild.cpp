/*
 * Assembles UI objects in code from a few small steps. A Place holds anchors, pivot, position and
 * size; Layout writes it to an object's rectangle, Child creates an object with one, and the Add
 * functions put graphics on it. ScreenCanvas prepares the root those objects hang under.
 */
#include "content/ui/UiBuild.h"

#include "engine/ui/CanvasScaler.h"

namespace content::ui_build {

using namespace engine;

Place Centered(Vector2 position, Vector2 size) {
    return Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

Place Stretch(float inset) {
    // A negative size delta shrinks a stretched rectangle: inset 10 gives -20 on each axis, 10 off
    // each side.
    return Place{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

RectTransform& Layout(SceneObject& o, const Place& p) {
    auto& r = o.GetOrAddComponent<RectTransform>();
    r.SetAnchors(p.anchorMin, p.anchorMax);
    r.SetPivot(p.pivot);
    r.SetAnchoredPosition(p.position);
    r.SetSizeDelta(p.size);
    return r;
}

Canvas& ScreenCanvas(SceneObject& root, int sortingOrder) {
    Layout(root, Stretch());
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1280.0f, 720.0f});
    // Weighs width and height equally: on a 720×1280 screen the ratios 0.56 and 1.78 pull in
    // opposite directions, so neither alone sets the scale.
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

SceneObject& Child(SceneObject& parent, std::string name, const Place& p) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    Layout(o, p);
    return o;
}

Image& AddImage(SceneObject& o, Color color, bool raycastTarget) {
    auto& img = o.AddComponent<Image>();
    img.SetColor(color);
    img.SetRaycastTarget(raycastTarget);
    return img;
}

Label& AddLabel(SceneObject& o, std::string text, int fontSize, Color color) {
    auto& l = o.AddComponent<Label>();
    l.SetText(std::move(text));
    l.SetFontSize(fontSize);
    l.SetColor(color);
    // Text takes no clicks, so a caption stretched over a button leaves them to the button's
    // image.
    l.SetRaycastTarget(false);
    return l;
}

Button& AddButton(SceneObject& parent, std::string name, const Place& p, std::string caption, Color background,
                  Label** captionOut) {
    SceneObject& o = Child(parent, std::move(name), p);
    AddImage(o, background);
    auto& button = o.AddComponent<Button>();
    SceneObject& text = Child(o, "Text", Stretch());
    Label& label = AddLabel(text, std::move(caption), 30, kInk);
    if (captionOut) *captionOut = &label;
    return button;
}

}  // namespace content::ui_build
