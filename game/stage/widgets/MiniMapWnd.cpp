/*
 * Halves the background's width: a disc 200 wide gives radius 100.
 */
#include "game/stage/widgets/MiniMapWnd.h"

#include "engine/ui/RectTransform.h"

float MiniMapWnd::RadiusOf(const engine::RectTransform& background) const { return background.Width() * 0.5f; }
