/*
 * Keeps each test's engine between two process-state resets, destroying it before the second.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/ProcessState.h"

namespace testing_support {

EngineFixture::EngineFixture() {
    engine::ProcessState::ResetAll();
    engine = std::make_unique<engine::Engine>();
}

EngineFixture::~EngineFixture() {
    engine.reset();
    engine::ProcessState::ResetAll();
}

void EngineFixture::Advance(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame: 1 s at 0.15 s gives 7, not 6.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
}

}  // namespace testing_support
