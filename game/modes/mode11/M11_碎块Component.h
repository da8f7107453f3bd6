#pragma once
// The fragment probe on a zombie part: logs "碎块自己" when the player's vehicle hits it.

#include "engine/core/Component.h"

class M11_碎块Component : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
