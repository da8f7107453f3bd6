/*
 * Passes the frame's pointer inputs, in the order Input lists them, to the EventDispatcher on the
 * same object.
 */
#include "engine/ui/StandardInputModule.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDispatcher.h"

namespace engine {

void StandardInputModule::OnUpdate() {
    auto* dispatcher = GetComponent<EventDispatcher>();
    if (!dispatcher) {
        // warned_ is not reset, so a module logs this once and not every frame.
        if (!warned_) Log::Warning("The input module has no event dispatcher on its object", Owner().Name());
        warned_ = true;
        return;
    }
    // With several dispatchers in a scene, only the module beside the current one goes on, so an
    // input is not delivered once per dispatcher.
    if (dispatcher != EventDispatcher::Current()) return;
    // A handler may change what the pointer hits; copy the frame's events first.
    auto inputs = Input::PointerInputsThisFrame();
    for (const PointerInput& in : inputs) {
        switch (in.kind) {
            case PointerInput::Kind::Down:
                dispatcher->PointerDown(in.pointerId, in.position);
                break;
            case PointerInput::Kind::Move:
                dispatcher->PointerMove(in.pointerId, in.position);
                break;
            case PointerInput::Kind::Up:
                dispatcher->PointerUp(in.pointerId, in.position);
                break;
        }
    }
}

}  // namespace engine
