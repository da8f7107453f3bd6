#pragma once
// The platform holder: one per process, on an object that survives scene loads. The first
// one created stays (`Instance`); a copy created later (its scene loaded again) removes its
// own object. `platform` names the build's store; nothing reads it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ads/AdTypes.h"

class PlatformManager : public engine::Component {
public:
    struct State {
        engine::Ref<PlatformManager> Instance;
    };
    static State state;
    static inline engine::Ref<PlatformManager>& Instance = state.Instance;

    ZEM::AdFrame::Platform platform = ZEM::AdFrame::Platform::Editor;

    void OnCreate() override;
};
