#pragma once
// Where a vehicle's sounds come from: the audio sources on its child object "Audio" (at the
// root's origin), one per sound. They are spatial: full level within `kVehicleSoundNear`
// metres of the listener (the follow camera's distance and a little more), then rolling off
// logarithmically up to `kVehicleSoundFar`, panned by the listener's orientation. They have
// no output group of their own, so they play through the default group (the effects mixer
// once the audio manager has set it).

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace vehicle {

inline constexpr float kVehicleSoundNear = 8.0f;
inline constexpr float kVehicleSoundFar = 250.0f;

/// A new audio source for one of the vehicle's sounds, on the child "Audio" of `vehicleRoot`
/// (made when missing).
engine::AudioSource& AddVehicleAudioSource(engine::SceneObject& vehicleRoot);

}  // namespace vehicle
