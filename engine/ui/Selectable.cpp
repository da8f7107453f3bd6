/*
 * Joins the control's own switch with the GroupOpacity result for its object, which is resolved
 * only while the own switch is on.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GroupOpacity.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && GroupOpacity::Resolve(Owner()).interactable; }

}  // namespace engine
