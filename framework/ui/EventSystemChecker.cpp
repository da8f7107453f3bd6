/*
 * Looks for a dispatcher first and returns when one exists; otherwise builds one object that
 * carries both the dispatcher and its input module.
 */
#include "framework/ui/EventSystemChecker.h"

#include "engine/core/Objects.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/StandardInputModule.h"

namespace ZEM {

using namespace engine;

void EventSystemChecker::OnCreate() {
    if (FindObjectOfType<EventDispatcher>()) return;
    SceneObject& events = SceneObject::Create("EventSystem");
    events.AddComponent<EventDispatcher>();
    events.AddComponent<StandardInputModule>().SetForceModuleActive(true);
}

}  // namespace ZEM
