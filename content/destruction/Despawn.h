#pragma once
// Removes its object a while after it appeared: short-lived effects (the chunk wall's puff of
// debris) clean up after themselves.

#include "engine/core/Component.h"

namespace content {

class Despawn final : public engine::Component {
public:
    float seconds = 1.0f;  ///< game seconds from the first frame to the removal

    void OnStart() override;

private:
    engine::Routine RemoveLater();
};

}  // namespace content
