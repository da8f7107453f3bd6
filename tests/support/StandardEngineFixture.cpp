/*
 * Installs the standard modules on the fixture's engine, and again on each replacement.
 */
#include "tests/support/StandardEngineFixture.h"

namespace testing_support {

// `modules` is initialised before `options_`, so `options` is read before it is moved from.
StandardEngineFixture::StandardEngineFixture(engine::StandardModuleOptions options)
    : modules(std::make_unique<engine::StandardModules>(engine::InstallStandardModules(*engine, options))),
      options_(std::move(options)) {}

void StandardEngineFixture::NewEngine() {
    // The modules go before the engine they were installed on.
    modules.reset();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    modules = std::make_unique<engine::StandardModules>(engine::InstallStandardModules(*engine, options_));
}

}  // namespace testing_support
