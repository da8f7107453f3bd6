#pragma once
// Dresses the stage's track (StageLayout.json's "scenery"): the road gets an asphalt texture
// with its edge and centre lines and the ground a grass texture (both generated in code),
// the edges of the turns red and white kerbs, the start line a chequered band, the outside
// of the turns solid barriers, and the land beyond the track trees and buildings (solid, on
// the "ViewBlock" layer). Each kind is one mesh, so the whole dressing is a handful of draw
// calls; the solid pieces carry box colliders on children of their own.
//
// Also sets the stage's sky and fog.

#include "content/stage/StageData.h"
#include "racingkit/track/TrackBuilder.h"

namespace content {

/// Dresses `track` (built from `data.layout.track.layout`); entries with a bad place or size
/// are logged as errors naming the file and the entry, and left out.
void DressTrack(const racingkit::BuiltTrack& track, const StageData& data);

}  // namespace content
