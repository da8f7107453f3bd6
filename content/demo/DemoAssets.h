#pragma once
// The assets of the road run and the garage, registered by RegisterDemoAssets under these
// resource paths and made on first use per engine: the car's body mesh, paint texture and
// material, the blood splat and the brush, materials of the road, and the four sounds.

#include <string_view>

namespace content {

inline constexpr std::string_view kCarBodyMeshPath = "Demo/CarBody";
inline constexpr std::string_view kCarPaintPath = "Demo/CarPaint";
inline constexpr std::string_view kCarMaterialPath = "Demo/CarMaterial";
inline constexpr std::string_view kWheelMeshPath = "Demo/Wheel";
inline constexpr std::string_view kBloodSplatPath = "Demo/BloodSplat";
inline constexpr std::string_view kBrushPath = "Demo/Brush";
inline constexpr std::string_view kRoadMaterialPath = "Demo/RoadMaterial";
inline constexpr std::string_view kGroundMaterialPath = "Demo/GroundMaterial";
inline constexpr std::string_view kPlainMaterialPath = "Demo/PlainMaterial";
inline constexpr std::string_view kScrapeClipPath = "skrejet";
inline constexpr std::string_view kFallClipPath = "bum";
inline constexpr std::string_view kExplosionClipPath = "explo";
inline constexpr std::string_view kObstacleClipPath = "obstacle";

/// Registers the factories of the assets above. Idempotent.
void RegisterDemoAssets();

}  // namespace content
