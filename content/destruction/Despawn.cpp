/*
 * Starts a routine that waits out the set time, then destroys the owning object.
 */
#include "content/destruction/Despawn.h"

#include "engine/core/Objects.h"

namespace content {

void Despawn::OnStart() { StartRoutine(RemoveLater()); }

engine::Routine Despawn::RemoveLater() {
    co_await engine::WaitSeconds{seconds};
    engine::Destroy(Owner());
}

}  // namespace content
