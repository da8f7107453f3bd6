/*
 * Gives each caller a new, separately controlled source on one shared child object, so callers
 * keep the returned source and do not ask again for the same sound.
 */
#include "vehicle/sound/VehicleAudio.h"

namespace vehicle {

engine::AudioSource& AddVehicleAudioSource(engine::SceneObject& vehicleRoot) {
    engine::SceneObject* audio = vehicleRoot.Find("Audio");
    if (!audio) audio = &engine::SceneObject::Create("Audio", vehicleRoot);
    auto& source = audio->AddComponent<engine::AudioSource>();
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    source.SetMaxDistance(kVehicleSoundFar);
    source.SetMinDistance(kVehicleSoundNear);
    return source;
}

}  // namespace vehicle
