/*
 * Loads the clips first, then adds the sound components to the root and hands each its clip. A
 * missing clip does not stop the setup: its component is added with a null clip, and the shared
 * flag carries the failure to the return value.
 */
#include "vehicle/sound/VehicleSound.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"
#include "vehicle/sound/BoostSound.h"
#include "vehicle/sound/EngineSound.h"
#include "vehicle/sound/ImpactSound.h"
#include "vehicle/sound/SplashSound.h"
#include "vehicle/sound/TyreScreechSound.h"
#include "vehicle/sound/VehicleSoundClips.h"

namespace vehicle {

namespace {

/// The clip at `name`; nullptr, a warning and `ok` false when it is missing.
engine::AudioClip* Clip(std::string_view name, const engine::SceneObject& root, bool& ok) {
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(name);
    if (!clip) {
        engine::Log::Warning("Vehicle sound: no audio clip \"" + std::string(name) + "\"", root.Name());
        ok = false;
    }
    return clip;
}

}  // namespace

bool AddVehicleSound(engine::SceneObject& vehicleRoot) {
    // EngineSound stands for the whole set, so a second call adds no duplicate components or
    // sources.
    if (vehicleRoot.GetComponent<EngineSound>()) return true;
    // Comes before the Clip calls below, which load AudioClip resources.
    engine::AudioClip::InstallLoader();
    bool ok = true;
    engine::AudioClip* engineLoop = Clip(kEngineLoopClip, vehicleRoot, ok);
    engine::AudioClip* screech = Clip(kTyreScreechClip, vehicleRoot, ok);
    engine::AudioClip* boost = Clip(kBoostLoopClip, vehicleRoot, ok);
    engine::AudioClip* light = Clip(kImpactLightClip, vehicleRoot, ok);
    engine::AudioClip* heavy = Clip(kImpactHeavyClip, vehicleRoot, ok);
    engine::AudioClip* splash = Clip(kWaterEnterClip, vehicleRoot, ok);

    // Clips are assigned after AddComponent returns, so a component's OnCreate must not rely on
    // its clip; those of the impact, splash and loop sounds only prepare the source.
    vehicleRoot.AddComponent<EngineSound>().clip = engineLoop;
    vehicleRoot.AddComponent<TyreScreechSound>().clip = screech;
    vehicleRoot.AddComponent<BoostSound>().clip = boost;
    auto& impact = vehicleRoot.AddComponent<ImpactSound>();
    impact.lightClip = light;
    impact.heavyClip = heavy;
    vehicleRoot.AddComponent<SplashSound>().clip = splash;
    return ok;
}

}  // namespace vehicle
