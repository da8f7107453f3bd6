#pragma once
// Marks a collider of the zombie group. It has no behaviour.

#include "engine/core/Component.h"

class M11_Collider : public engine::Component {};
