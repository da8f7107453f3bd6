/*
 * Raises onClick for a pointer click, but only while CanReact() holds.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (CanReact()) onClick.Invoke();
}

}  // namespace engine
