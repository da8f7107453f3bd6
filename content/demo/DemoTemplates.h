#pragma once
// The road run's templates by resource path: the road tile, the figure "TedyBear", the
// obstacle, the ragdoll a slow hit leaves, the two one-shot effects, and the spawn layouts
// whose children mark where figures and obstacles go.

#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view kRoadTilePath = "Demo/Road";
inline constexpr std::string_view kFigurePath = "Demo/TedyBear";
inline constexpr std::string_view kObstaclePath = "Demo/obstacle";
inline constexpr std::string_view kRagdollPath = "Demo/Ragdoll";
inline constexpr std::string_view kExplosionPath = "Demo/Explosion";
inline constexpr std::string_view kObstacleHitPath = "Demo/ObstacleHit";

/// Path of zombie layout `i` ("Demo/ZombieSpawnMap/0", ...) and of obstacle layout `i`.
std::string ZombieLayoutPath(int i);
std::string ObstacleLayoutPath(int i);

/// Registers the templates above (their sizes and layouts from RoadRunTuning). Idempotent.
void RegisterDemoTemplates();

}  // namespace content
