/*
 * Each call creates a new root object without looking for an existing one, so a scene should call
 * each builder once.
 */
#include "content/stage/SceneBasics.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/StandardInputModule.h"

namespace content {

void BuildEventSystem() {
    engine::SceneObject& events = engine::SceneObject::Create("EventSystem");
    events.AddComponent<engine::EventDispatcher>();
    events.AddComponent<engine::StandardInputModule>();
}

void BuildSun(engine::Vector3 eulerDegrees) {
    engine::SceneObject& sun = engine::SceneObject::Create("Sun");
    // Only the rotation is set, which gives the light its direction; {50, -30, 0} pitches it by 50
    // degrees.
    sun.GetTransform().SetEulerAngles(eulerDegrees);
    sun.AddComponent<engine::Light>();
}

}  // namespace content
