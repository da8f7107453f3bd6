/*
 * Builds the common dialog pieces from a few primitives: AddCard extends AddImage, AddButton
 * combines a card, a button and a label, and the dialog helpers build on those. Place values carry
 * the layout, and the component is returned so that callers can adjust it further. The dialog
 * helpers share a header height, so pass the same value to the frame, title and close button.
 */
#include "framework/ui/templates/UiBuild.h"

#include <algorithm>


namespace ZEM::ui_build {

using namespace engine;

Place Centered(Vector2 position, Vector2 size) {
    return Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

Place Stretch(float inset) {
    // With anchors on the parent's corners the size is relative: an inset of 10 gives -20, so a
    // 60-unit parent yields 40.
    return Place{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

Canvas& ScreenCanvas(SceneObject& root, int sortingOrder) { return canvas_build::MakeScreenCanvas(root, sortingOrder); }

Image& AddImage(SceneObject& o, Color color, bool raycastTarget) {
    auto& img = o.AddComponent<Image>();
    img.SetColor(color);
    img.SetRaycastTarget(raycastTarget);
    return img;
}

Image& AddCard(SceneObject& o, Color color, float radius, bool raycastTarget) {
    Image& img = AddImage(o, color, raycastTarget);
    img.SetCornerRadius(radius);
    return img;
}

namespace {

// Brightness from 0 to 1, weighted towards green; alpha is ignored, so a translucent colour counts
// as if opaque.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

Label& AddLabel(SceneObject& o, std::string text, int fontSize, Color color) {
    auto& l = o.AddComponent<Label>();
    l.SetText(std::move(text));
    l.SetFontSize(fontSize);
    l.SetColor(color);
    l.SetRaycastTarget(false);
    if (Luminance(color) > 0.6f)
        l.SetShadow({0.0f, 0.0f, 0.0f, 0.55f}, fontSize >= 48 ? Vector2{3.0f, -3.0f} : Vector2{1.5f, -1.5f});
    return l;
}

Button& AddButton(SceneObject& parent, std::string name, const Place& p, std::string caption, Color background,
                  Label** captionOut) {
    SceneObject& o = Child(parent, std::move(name), p);
    // The face keeps the default pointer input, which the button needs because its caption takes
    // none.
    AddCard(o, background, kButtonRadius).SetBottomShade(0.80f);
    auto& button = o.AddComponent<Button>();
    SceneObject& text = Child(o, "Text", Stretch());
    // The accent colour comes to about 0.63, under 0.75, so its caption is white.
    Label& label = AddLabel(text, std::move(caption), 30, Luminance(background) > 0.75f ? kInk : kWhiteText);
    label.SetBold(true);
    if (captionOut) *captionOut = &label;
    return button;
}

void DialogFrame(SceneObject& panel, float headerHeight, Color header) {
    // Reuses an image already on the panel, so calling AddImage first does not produce a second
    // one.
    Image* card = panel.GetComponent<Image>();
    if (!card) card = &AddImage(panel, kPanel);
    card->SetColor(kPanel);
    card->SetCornerRadius(20.0f);
    SceneObject& band = Child(panel, "Header", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, headerHeight}});
    constexpr float kShade = 0.85f, kEdge = 20.0f;
    AddCard(band, header, 20.0f, false).SetBottomShade(kShade);
    // The band's lower corners are square: a strip over them, shaded as the band is there.
    const float top = kShade + (1.0f - kShade) * kEdge / headerHeight;
    // The strip starts 20 units up, where the band's shade is 0.85 + 0.15 * 20 / 72, about 0.892;
    // its own bottom shade of 0.85 / 0.892 brings it to 0.85 at the lower edge, matching the band.
    AddImage(Child(band, "Edge", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kEdge}}),
             Color{header.r * top, header.g * top, header.b * top, header.a}, false)
        .SetBottomShade(kShade / top);
}

// The title is 140 narrower than the panel, 70 on each side, which clears the close button: that
// one reaches 64 units in from the right.
Place DialogTitle(float headerHeight) { return Place{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -headerHeight * 0.5f}, {-140, 56}}; }

Button& AddCloseButton(SceneObject& panel, float headerHeight) {
    // Keeps at least 8 units free above and below: a header of 72 gives 56, one of 60 gives 44.
    const float size = std::min(56.0f, headerHeight - 16.0f);
    Button& close = AddButton(panel, "CloseBtn",
                              Place{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-headerHeight * 0.5f, -headerHeight * 0.5f}, {size, size}},
                              "X", Color{0.10f, 0.10f, 0.12f, 0.35f});
    // Replaces the standard button radius with half the size, making the face a circle.
    if (auto* face = close.GetComponent<Image>()) face->SetCornerRadius(size * 0.5f);
    return close;
}

}  // namespace ZEM::ui_build
