#pragma once
// A stage prop's pendulum marker. It has no behaviour: its update does nothing, so it takes
// no per-frame callback; scenes may hold it.

#include "engine/core/Component.h"

class Pendulum final : public engine::Component {};
