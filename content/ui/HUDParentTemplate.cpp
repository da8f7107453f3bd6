#include "content/ui/HudTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace content {

using namespace engine;
using namespace ui_build;

void BuildHUDParent(SceneObject& root) {
    Layout(root, Stretch());
    root.AddComponent<Canvas>().SetSortingOrder(800);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1280.0f, 720.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
}

}  // namespace content
