#include "destruction/geometry/MeshVertex.h"

#include <bit>

#include "engine/base/TextForm.h"

namespace {

// Hash of one float: its bit pattern, with -0 folded onto +0 so that equal values hash alike.
int32_t FloatHash(float f) {
    if (f == 0.0f) f = 0.0f;
    return std::bit_cast<int32_t>(f);
}

}  // namespace

int32_t MeshVertex::GetHashCode() const {
    const int32_t hx = FloatHash(position.x);
    const int32_t hy = FloatHash(position.y);
    const int32_t hz = FloatHash(position.z);
    // The left shift runs on the unsigned pattern (no overflow); the right shift is arithmetic.
    const int32_t hyShifted = static_cast<int32_t>(static_cast<uint32_t>(hy) << 2);
    return hx ^ hyShifted ^ (hz >> 2);
}

std::string MeshVertex::ToString() const {
    return engine::Format("Position = {0}, Normal = {1}, UV = {2}", position, normal, uv);
}
