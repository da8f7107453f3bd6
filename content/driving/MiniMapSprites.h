#pragma once
// The minimaps' pictures, drawn into small textures when first loaded: the map disc
// "UI/MiniMap/Disc" (a radar: dark, with a bright rim, a ring and a cross; shown untinted)
// and the marker arrow "UI/MiniMap/Arrow" (white, pointing up, tinted per marker).

namespace content {

inline constexpr const char* kMiniMapDisc = "UI/MiniMap/Disc";
inline constexpr const char* kMiniMapArrow = "UI/MiniMap/Arrow";

void RegisterMiniMapSprites();

}  // namespace content
