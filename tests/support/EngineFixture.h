#pragma once
// Base fixture: every test gets a clean process state (ProcessState::ResetAll), a fresh
// engine, and a capture of the log. Step() runs frames of a fixed length.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/base/Log.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine->RunFrames(frames, dt); }
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);

    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
};

}  // namespace testing_support
