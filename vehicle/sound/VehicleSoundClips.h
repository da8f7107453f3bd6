#pragma once
// Resource names of the clips a vehicle's sound plays (content/audio, made by
// content/audio/make_clips.py). Loops are seamless; the engine loop is recorded at pitch 1.

#include <string_view>

namespace vehicle {

inline constexpr std::string_view kEngineLoopClip = "EngineLoop";
inline constexpr std::string_view kTyreScreechClip = "TyreScreech";
inline constexpr std::string_view kBoostLoopClip = "BoostLoop";
inline constexpr std::string_view kImpactLightClip = "ImpactLight";
inline constexpr std::string_view kImpactHeavyClip = "ImpactHeavy";
inline constexpr std::string_view kWaterEnterClip = "WaterEnter";

}  // namespace vehicle
