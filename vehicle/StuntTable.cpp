/*
 * Defines the single shared state behind the stunt settings, registers it for reset, and builds
 * the default stunts.
 */
#include "vehicle/StuntTable.h"

#include "engine/base/ProcessState.h"

namespace vehicle {

StuntTable::State StuntTable::state;

namespace {
const engine::ClassStateReset kReset{"StuntTable", StuntTable::state};
}

// Fields not set here keep StuntDefinition's defaults, so each stunt needs 360 degrees and only
// Spin departs from 500 points.
std::vector<StuntDefinition> StuntTable::DefaultStunts() {
    StuntDefinition flip;
    flip.name = "Flip";
    flip.rotationAxis = engine::Vector3::Right;
    StuntDefinition spin;
    spin.name = "Spin";
    spin.rotationAxis = engine::Vector3::Up;
    spin.scoreRate = 300.0f;
    StuntDefinition roll;
    roll.name = "Barrel Roll";
    roll.rotationAxis = engine::Vector3::Forward;
    return {flip, spin, roll};
}

}  // namespace vehicle
