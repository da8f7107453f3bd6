#pragma once
// A stage object's advertisement stop marker. It has no behaviour: its update does nothing,
// so it takes no per-frame callback; scenes may hold it.

#include "engine/core/Component.h"

class StopAdManager final : public engine::Component {};
