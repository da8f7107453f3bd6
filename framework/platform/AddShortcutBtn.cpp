/*
 * Links a click on the owning object's button to the runtime's addShortcut call, then deactivates
 * the owner; without a button only the deactivation happens.
 */
#include "framework/platform/AddShortcutBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/platform/RuntimeHook.h"

namespace ZEM {

void AddShortcutBtn::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { AddShortcut(); });
    Owner().SetActive(false);
}

void AddShortcutBtn::AddShortcut() { CallRuntime(*this, "addShortcut", engine::minigame::HostValue::Object()); }

}  // namespace ZEM
