#include "tests/support/StandardEngineFixture.h"

namespace testing_support {

StandardEngineFixture::StandardEngineFixture(engine::StandardModuleOptions options)
    : modules(std::make_unique<engine::StandardModules>(engine::InstallStandardModules(*engine, std::move(options)))) {}

}  // namespace testing_support
