#pragma once
// The menu as the economy sees it: the UI kit's and the economy's content, the ad manager with
// a switchable policy (AdUiFixture: local time 2026-03-04 10:00, UTC+8), a screen canvas with
// an event dispatcher, and the economy panels placed on it. Taps go through the dispatcher at
// screen points.

#include <string>
#include <vector>

#include "content/economy/EconomyContent.h"
#include "content/ui/UiBuild.h"
#include "engine/base/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/StandardInputModule.h"
#include "framework/ui/Toast.h"
#include "tests/framework/adplacement/AdUiFixture.h"

namespace economy_test {

class EconomyFixture : public adui_test::AdUiFixture {
protected:
    EconomyFixture() {
        content::RegisterEconomyContent();
        engine::Device::SetScreenSize(1280, 720);  // canvases of 1280×720 units
    }

    /// The menu's canvas, dispatcher and economy panels; starts the ad manager first (with
    /// the Editor adapter, which pays every reward) unless the test has.
    content::EconomyPanels BuildMenu() {
        if (!ZEM::AdFrame::AdMgr::instance) StartAds();
        engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
        content::ui_build::ScreenCanvas(canvas, 0);
        BuildEventSystem();
        menu = canvas;
        return content::PlaceEconomyPanels(canvas);
    }
    /// The scene's event dispatcher, fed by the input module (once).
    static void BuildEventSystem() {
        if (engine::FindObjectOfType<engine::EventDispatcher>()) return;
        engine::SceneObject& events = engine::SceneObject::Create("EventSystem");
        events.AddComponent<engine::EventDispatcher>();
        events.AddComponent<engine::StandardInputModule>();
    }
    /// A child of the menu by path ("PowerPanel/PowerTag/add").
    engine::SceneObject& MenuPart(std::string_view path) const {
        engine::SceneObject* o = menu ? menu->Find(path) : nullptr;
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
    void TapPart(std::string_view path) { Tap(*MenuPart(path).GetComponent<engine::RectTransform>()); }

    static int64_t Now() { return engine::Clock::UnixSeconds(); }
    /// Every live toast, oldest first.
    static std::vector<ZEM::Toast*> Toasts() { return engine::FindObjectsOfType<ZEM::Toast>(); }

    engine::Ref<engine::SceneObject> menu;
};

}  // namespace economy_test
