#pragma once
// The engine module that advances Input at the start of every frame (after the fixed steps,
// before the first updates), on real time, so input keeps working at time scale 0. The
// application adds it once: engine.AddModule<engine::InputPump>().

#include "engine/core/EngineModule.h"

namespace engine {

class InputPump final : public EngineModule {
public:
    std::string_view ModuleName() const override { return "Input"; }
    void BeginFrame() override;
};

}  // namespace engine
