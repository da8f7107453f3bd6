/*
 * Builds a toast as a canvas holding a dark pill with an empty label, and stores both in the Toast
 * component for later layout. Neither piece takes pointer input.
 */
#include "framework/ui/templates/UiBuild.h"
#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Toast.h"

namespace ZEM {

using namespace engine;
using namespace ui_build;

void BuildToast(SceneObject& root) {
    ScreenCanvas(root, 1000);  // above every window
    auto& toast = root.AddComponent<ZEM::Toast>();

    SceneObject& bg = Child(root, "Bg", Centered({0.0f, 0.0f}, {640.0f, 60.0f}));
    // A radius of 30 is half the 60-unit height, which makes the ends round.
    toast.toastBg = &AddCard(bg, Color{0.04f, 0.05f, 0.08f, 0.82f}, 30.0f, false);
    SceneObject& text = Child(bg, "Text", Stretch(8.0f));
    toast.toastText = &AddLabel(text, "", 28, Color::White);
}

}  // namespace ZEM
