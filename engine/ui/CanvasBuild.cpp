/*
 * Builds UI objects in code: Child creates an object and passes it to Layout, and MakeScreenCanvas
 * lays out its root the same way before giving it a canvas and a scaler. Layout and
 * MakeScreenCanvas fetch or add components, so a repeated call reconfigures the same object.
 */
#include "engine/ui/CanvasBuild.h"

#include "engine/ui/CanvasScaler.h"

namespace engine::canvas_build {

RectTransform& Layout(SceneObject& o, const Place& p) {
    auto& r = o.GetOrAddComponent<RectTransform>();
    r.SetAnchors(p.anchorMin, p.anchorMax);
    r.SetPivot(p.pivot);
    r.SetAnchoredPosition(p.position);
    r.SetSizeDelta(p.size);
    return r;
}

SceneObject& Child(SceneObject& parent, std::string name, const Place& p) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    Layout(o, p);
    return o;
}

Canvas& MakeScreenCanvas(SceneObject& root, int sortingOrder) {
    // Anchors from 0 to 1 with no extra size stretch the rectangle over its whole parent area.
    Layout(root, Place{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    auto& canvas = root.GetOrAddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.GetOrAddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(kReferenceResolution);
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

}  // namespace engine::canvas_build
