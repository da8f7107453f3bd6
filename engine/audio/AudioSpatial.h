#pragma once
// Sound in space: how loudness falls with the distance from the listener (roll-off), and how
// a sound is placed between the left and right speaker from the listener's orientation.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AudioRolloffMode {
    /// Inverse distance: full loudness up to the minimum distance, then minDistance / d, so
    /// twice as far is half as loud (-6 dB); beyond the maximum distance it stays at
    /// minDistance / maxDistance.
    Logarithmic,
    /// Full loudness up to the minimum distance, then a straight line down to silence at the
    /// maximum distance.
    Linear,
};

struct AudioRolloff {
    AudioRolloffMode mode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;    ///< metres, > 0
    float maxDistance = 500.0f;  ///< metres, > minDistance

    /// Gain 0..1 at `distance` metres.
    float Gain(float distance) const;
};

/// Where a sound sits between the speakers for a listener at `listenerPosition` turned by
/// `listenerRotation`: -1 fully left, 0 ahead or behind (or at the listener), 1 fully right.
/// It is the sine of the angle off the listener's forward-backward line.
float StereoPan(Vector3 listenerPosition, Quaternion listenerRotation, Vector3 sourcePosition);

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

/// Speaker gains for a pan: the near side stays at 1, the far side falls with the cosine of
/// the pan angle (cos(|pan| * 90 degrees)), so a centred sound keeps its full level on both.
StereoGains PanGains(float pan);

}  // namespace engine
