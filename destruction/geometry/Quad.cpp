/*
 * Prints both rows and the four corners; the neighbour rows are left out.
 */
#include "destruction/geometry/Quad.h"

#include "engine/base/TextForm.h"

std::string Quad::ToString() const { return engine::Format("T{0}/T{1} (V{2},V{3},V{4},V{5})", t1, t2, q1, q2, q3, q4); }
