#pragma once
// Fixture for the UI kit: a fresh engine, the kit's templates registered, and a scene with a
// canvas, the "PromptParent" object under it and an event dispatcher fed by Input.

#include <string>

#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/core/Device.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputPump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandardInputModule.h"
#include "tests/support/StandardEngineFixture.h"

namespace uikit_test {

/// The canvas, "PromptParent" and dispatcher a stage scene provides.
inline engine::SceneObject& BuildUiScene() {
    engine::Device::SetScreenSize(1280, 720);
    auto& canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetMatchWidthOrHeight(0.5f);
    auto& parent = engine::SceneObject::Create("PromptParent", canvasObject);
    parent.SetTag("PromptParent");
    auto& rect = parent.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& events = engine::SceneObject::Create("EventSystem");
    events.AddComponent<engine::EventDispatcher>();
    events.AddComponent<engine::StandardInputModule>();
    return parent;
}

/// Screen point at the centre of a component's rectangle.
inline engine::Vector2 CenterOf(const engine::Component& c) {
    auto corners = c.GetComponent<engine::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

class UiKitFixture : public testing_support::StandardEngineFixture {
protected:
    UiKitFixture() {
        engine::Resources::ClearRegistrations();
        ZEM::RegisterUiKitTemplates();
    }
    ~UiKitFixture() override { engine::Resources::ClearRegistrations(); }

    /// Clicks at a screen point through the dispatcher, as a player's tap does.
    void Tap(engine::Vector2 p) { engine::EventDispatcher::Current()->Click(p); }
    void Tap(const engine::Component& c) { Tap(CenterOf(c)); }
};

}  // namespace uikit_test
