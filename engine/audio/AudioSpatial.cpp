/*
 * Stateless maths that turns distance into loudness, direction into a pan, and a pan into two
 * speaker gains.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float AudioRolloff::Gain(float distance) const {
    const float near = std::max(minDistance, 1e-4f);
    const float far = std::max(maxDistance, near);
    // A distance that is not finite counts as the maximum.
    const float d = std::isfinite(distance) ? std::max(distance, 0.0f) : far;
    if (d <= near) return 1.0f;
    // With distances of 1 and 5, a sound at 3 gets (5 - 3) / (5 - 1) = 0.5 here and 1/3 in the
    // logarithmic mode.
    if (mode == AudioRolloffMode::Linear) return far > near ? std::max(0.0f, (far - d) / (far - near)) : 0.0f;
    return near / std::min(d, far);
}

float StereoPan(Vector3 listenerPosition, Quaternion listenerRotation, Vector3 sourcePosition) {
    const Vector3 toSource = sourcePosition - listenerPosition;
    const float distance = toSource.Magnitude();
    // Avoids dividing by zero; the negated test catches NaN too.
    if (!(distance > 1e-5f)) return 0.0f;
    const Vector3 right = listenerRotation * Vector3::Right;
    return Mathf::Clamp(Vector3::Dot(toSource, right) / distance, -1.0f, 1.0f);
}

StereoGains PanGains(float pan) {
    const float p = std::isfinite(pan) ? Mathf::Clamp(pan, -1.0f, 1.0f) : 0.0f;
    // A pan of 0.5 leaves the far side at cos(45 degrees), about 0.71.
    const float far = std::cos(std::fabs(p) * 0.5f * Mathf::PI);
    return p >= 0.0f ? StereoGains{far, 1.0f} : StereoGains{1.0f, far};
}

}  // namespace engine
