/*
 * Taps UI controls at a screen position, as a pointer would, instead of calling their handlers. A
 * control must be active, have a rectangle and be topmost at its centre before the click is sent.
 * Each refusal returns false with its reason in why, so the caller can try again or report it.
 */
#include "game/stage/autoplay/ControlTap.h"

#include "engine/core/Objects.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/HUDWnd.h"

namespace autoplay {

ZEM::HUDWnd* ShownDialog(std::string_view title) {
    for (ZEM::HUDWnd* wnd : engine::FindObjectsOfType<ZEM::HUDWnd>())
        if (wnd->titleText && wnd->titleText->Text() == title) return wnd;
    return nullptr;
}

bool TapObject(const engine::SceneObject& target, std::string& why) {
    if (!target.ActiveInHierarchy()) {
        why = "'" + target.Name() + "' is hidden";
        return false;
    }
    const auto* rect = target.GetComponent<engine::RectTransform>();
    if (!rect) {
        why = "'" + target.Name() + "' has no rectangle";
        return false;
    }
    engine::EventDispatcher* events = engine::EventDispatcher::Current();
    if (!events) {
        why = "no event dispatcher in the scene";
        return false;
    }
    const auto corners = rect->ScreenCorners();
    // Corners 0 and 2 are opposite: (100, 40) and (300, 100) give (200, 70).
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const auto hit = engine::EventDispatcher::Raycast(centre);
    const engine::SceneObject* top = hit ? hit->object.Get() : nullptr;
    // A hit on a child, such as a button's label, counts as the target.
    if (!top || !(top == &target || top->IsChildOf(target))) {
        why = "'" + target.Name() + "' is covered by " + (top ? "'" + top->Name() + "'" : std::string("nothing"));
        return false;
    }
    // True means the click was sent, not that the control reacted.
    events->Click(centre);
    return true;
}

bool TapPath(const engine::SceneObject& root, const std::string& path, std::string& why) {
    const engine::SceneObject* o = root.Find(path);
    if (!o) {
        why = "no '" + path + "' under '" + root.Name() + "'";
        return false;
    }
    return TapObject(*o, why);
}

}  // namespace autoplay
