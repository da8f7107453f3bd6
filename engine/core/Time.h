#pragma once
// The clocks, as game code reads them. All in seconds.
//   GameTime / DeltaTime: scaled by the time scale; inside a fixed step they read the fixed
//     step's time and length.
//   UnscaledTime / UnscaledDeltaTime / RealtimeSinceStartup: unaffected by the time scale.
// A time scale of 0 stops game time, fixed steps, physics, game-second waits and delayed
// calls; updates, late updates, real time and UI input go on.

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

struct Time {
    static float GameTime() { return static_cast<float>(Engine::Current().GameTimeExact()); }
    static float DeltaTime() { return Engine::Current().DeltaTime(); }
    static float FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
    static void SetFixedDeltaTime(float s) { Engine::Current().SetFixedDeltaTime(s); }
    static float FixedTime() { return static_cast<float>(Engine::Current().FixedTimeExact()); }
    static float TimeScale() { return Engine::Current().TimeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static float UnscaledTime() { return static_cast<float>(Engine::Current().UnscaledTimeExact()); }
    static float UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
    static float RealtimeSinceStartup() { return static_cast<float>(Engine::Current().RealTimeExact()); }
    static int64_t FrameCount() { return Engine::Current().FrameCount(); }
};

}  // namespace engine
