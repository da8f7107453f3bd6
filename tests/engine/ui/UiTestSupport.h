#pragma once
// Builders for canvas tests: a root canvas on a 1280×720 screen (scale 1, so canvas units
// are pixels and the canvas origin is the screen centre), rectangles, images and buttons.

#include <string>

#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
    engine::Device::SetScreenSize(1280, 720);
    auto& o = engine::SceneObject::Create(name);
    o.AddComponent<engine::RectTransform>();
    return o.AddComponent<engine::Canvas>();
}

/// A child rectangle with its pivot at `center` (canvas units from the parent's centre).
inline engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name, engine::Vector2 center,
                                       engine::Vector2 size) {
    auto& o = engine::SceneObject::Create(name, parent);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.SetAnchoredPosition(center);
    r.SetSizeDelta(size);
    return r;
}

inline engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 center,
                                engine::Vector2 size) {
    return MakeRect(parent, name, center, size).Owner().AddComponent<engine::Image>();
}

/// An image with a button that counts its clicks into `clicks`.
inline engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 center,
                                  engine::Vector2 size, int* clicks) {
    auto& img = MakeImage(parent, name, center, size);
    auto& b = img.Owner().AddComponent<engine::Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

inline engine::EventDispatcher& MakeDispatcher() {
    return engine::SceneObject::Create("EventSystem").AddComponent<engine::EventDispatcher>();
}

/// Screen point of a canvas point on the 1280×720 test screen.
inline engine::Vector2 Screen(float x, float y) { return {640.0f + x, 360.0f + y}; }

}  // namespace ui_test
