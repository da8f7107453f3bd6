#pragma once
// Holds its body and the connected body (or the world) in the relative pose they had when it
// started acting; breaks as Joint describes.

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {};

}  // namespace engine
