#pragma once
// The game as it ships, headless: the standard modules, every content registration the
// stage and menu need (UI kit, platform, economy, destruction props, vehicles, the stage's
// templates, the wallet) and the build list start (0), menu (1), stage (2). Frames are 1/60 s.
// The settings live in memory, or in a real SQLite file for tests that restart the process
// (UseSettingsFile, Relaunch: a fresh process state and engine on the same file).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/window/StandardModules.h"
#include "tests/support/EngineFixture.h"

class RaceManager;

namespace stage_test {

class StageFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    StageFixture();
    ~StageFixture() override;

    /// Keeps the settings in a real file from now on (a fresh one per test).
    void UseSettingsFile();
    /// A new process on the same settings file: process state reset, a fresh engine with the
    /// game's modules and content. The file keeps what the last process saved.
    void Relaunch();

    /// Frames of 1/60 s.
    void Frames(int count) { Step(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Frames until `done` holds, at most `seconds` of them; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);

    /// Stores a menu choice the way the menu does, then loads the stage and runs until the
    /// player's car is spawned (asserting that it is).
    RaceManager& PlayStage(int mode, int level, const std::string& vehicle = "SMOKE");
    /// Loads the scene at `index` now and runs its first frame.
    void Load(int index);
    int ActiveScene() const;

    /// A player's tap on a control (asserting that it reaches it).
    static void Tap(const engine::SceneObject& control);
    static void Tap(const engine::Component& control) { Tap(control.Owner()); }
    /// The object at `path` below the active scene's root object `root`.
    static engine::SceneObject& Part(const std::string& root, const std::string& path);

    std::unique_ptr<engine::StandardModules> modules;

private:
    void Boot();
    std::filesystem::path settingsFile_;
};

}  // namespace stage_test
