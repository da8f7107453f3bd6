#pragma once
// EngineFixture with the engine assembled the way the game assembles it, headless: the null
// window, input, physics, web requests, the Android host and the null renderer, through
// InstallStandardModules. Suites that need the game's modules derive from this instead of
// adding modules one by one; the plain EngineFixture stays for suites that add their own.

#include <memory>

#include "engine/window/StandardModules.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class StandardEngineFixture : public EngineFixture {
protected:
    explicit StandardEngineFixture(engine::StandardModuleOptions options = engine::StandardModuleOptions::Headless());

    /// A fresh engine assembled the same way, for tests that start over within one test (the
    /// caller resets the process state first when it wants a clean process).
    void NewEngine();

    std::unique_ptr<engine::StandardModules> modules;

private:
    engine::StandardModuleOptions options_;
};

}  // namespace testing_support
