#include "destruction/geometry/EdgeConstraint.h"

#include <algorithm>

#include "engine/base/TextForm.h"

int32_t EdgeConstraint::GetHashCode() const {
    // Order the ends first so that both directions give the same value.
    const uint32_t lo = static_cast<uint32_t>(std::min(v1, v2));
    const uint32_t hi = static_cast<uint32_t>(std::max(v1, v2));
    return static_cast<int32_t>((lo * 73856093u) ^ (hi * 19349663u));
}

std::string EdgeConstraint::ToString() const { return engine::Format("Edge: T{0}->T{1} (V{2}->V{3})", t1, t2, v1, v2); }
