/*
 * Raises the manager's car-selected event with this object's transform at start.
 */
#include "game/modes/mode11/M11_CarSelectedThis.h"

#include "game/modes/mode11/M11_Manager.h"

void M11_CarSelectedThis::OnStart() { M11_Manager::CallCarSelected(GetTransform()); }
