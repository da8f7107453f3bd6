#pragma once
// One way to assemble the engine, for the game and for test fixtures alike: the modules in
// the order their hooks must run within a frame (engine/README.md, "Modules"):
//   window (pumps events) → input (applies them) → physics → web requests → Android host →
//   mini-game runtime → audio (opens its device on first use, nothing to add) → render (draws last).
// Headless picks the null window (no SDL video at all) and so the null renderer; a window that
// cannot open falls back to headless by itself. With a window, tilt is emulated by keys, and
// blob shadows find the ground through the physics world.

#include "engine/android/AndroidHost.h"
#include "engine/input/InputPump.h"
#include "engine/minigame/MiniGameRuntime.h"
#include "engine/net/WebModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/window/WindowModule.h"

namespace engine {

class Engine;

struct StandardModuleOptions {
    bool headless = false;  ///< the null window and renderer (overrides window.headless)
    WindowOptions window;
    TiltEmulation tilt;  ///< keys and rates; on by itself in a window (`enabled` forces it on)
    PhysicsSettings physics;
    net::WebModuleOptions net;
    RenderOptions render;

    /// What tests and tools use: no window, nothing drawn.
    static StandardModuleOptions Headless();
};

/// The modules installed, in frame order.
struct StandardModules {
    WindowModule& window;
    InputPump& input;
    PhysicsWorld& physics;
    net::WebModule& net;
    android::AndroidHostModule& androidHost;
    minigame::MiniGameRuntimeModule& miniGameRuntime;
    RenderModule& render;
};

/// Adds the standard modules to `engine` (once, before the first scene loads).
StandardModules InstallStandardModules(Engine& engine, StandardModuleOptions options = {});

}  // namespace engine
