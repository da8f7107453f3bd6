/*
 * Prints the coordinates as they currently stand and the bin, without the index.
 */
#include "destruction/geometry/TriangulationPoint.h"

#include "engine/base/TextForm.h"

std::string TriangulationPoint::ToString() const { return engine::Format("{0} -> {1}", coords, bin); }
