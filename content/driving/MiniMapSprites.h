#pragma once
// The minimaps' pictures, drawn into small textures when first loaded: the map disc
// "UI/MiniMap/Disc" and the marker arrow "UI/MiniMap/Arrow" (pointing up, tinted per marker).

namespace content {

inline constexpr const char* kMiniMapDisc = "UI/MiniMap/Disc";
inline constexpr const char* kMiniMapArrow = "UI/MiniMap/Arrow";

void RegisterMiniMapSprites();

}  // namespace content
