/*
 * Assembles the engine from one options struct, each step using what the earlier ones settled. The
 * headless flag goes into the window's options, the window that results decides whether tilt is
 * emulated, and the physics world becomes the renderer's ground probe unless the caller brought
 * one. References to the installed modules go back to the caller in one struct.
 */
#include "engine/window/StandardModules.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

/// The ground under a blob shadow's caster: the first hit below it that is not the caster.
ScenePlanner::GroundProbe PhysicsGround(PhysicsWorld& physics) {
    // The probe keeps a reference to the physics world, so it must not be called once that world
    // is gone.
    return [&physics](const SceneObject& caster, Vector3 from, float maxDistance) -> std::optional<float> {
        Vector3 origin = from;
        float left = maxDistance;
        // Six casts at most: a caster whose own colliders take up all six gets no ground, as does
        // one that uses up maxDistance.
        for (int i = 0; i < 6 && left > 0.0f; ++i) {
            RaycastHit hit;
            if (!physics.Raycast(origin, Vector3::Down, &hit, left, kAllLayers, QueryTriggerInteraction::Ignore))
                return std::nullopt;
            const SceneObject* o = hit.GetObject();
            if (!o || (o != &caster && !o->IsChildOf(caster))) return hit.point.y;
            // The next cast starts 0.01 below this hit and the remaining distance shrinks as much:
            // with 5 left and a hit at 0.4, the origin drops by 0.41 and 4.59 remains.
            const float step = hit.distance + 0.01f;  // through the caster's own collider
            origin.y -= step;
            left -= step;
        }
        return std::nullopt;
    };
}

}  // namespace

StandardModuleOptions StandardModuleOptions::Headless() {
    StandardModuleOptions o;
    o.headless = true;
    return o;
}

StandardModules InstallStandardModules(Engine& engine, StandardModuleOptions options) {
    options.window.headless = options.window.headless || options.headless;
    WindowModule& window = engine.AddModule<WindowModule>(options.window);
    TiltEmulation tilt = options.tilt;
    // Asks the window, not the options, because a window that failed to open is headless without
    // having been asked to be.
    tilt.enabled = tilt.enabled || !window.IsHeadless();
    InputPump& input = engine.AddModule<InputPump>(tilt);
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>(options.physics);
    net::WebModule& net = engine.AddModule<net::WebModule>(options.net);
    android::AndroidHostModule& host = engine.AddModule<android::AndroidHostModule>();
    minigame::MiniGameRuntimeModule& runtime = engine.AddModule<minigame::MiniGameRuntimeModule>();
    // Audio needs no module: its device opens on first use (the silent driver when none works).
    if (!options.render.groundProbe) options.render.groundProbe = PhysicsGround(physics);
    RenderModule& render = engine.AddModule<RenderModule>(std::move(options.render));
    return StandardModules{window, input, physics, net, host, runtime, render};
}

}  // namespace engine
