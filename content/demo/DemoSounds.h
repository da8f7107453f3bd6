#pragma once
// The road run's four sounds, synthesised: the wall scrape "skrejet", the thud of a figure
// falling over "bum", the explosion "explo" and the obstacle crash "obstacle".

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

/// The clip of that name; nullptr for another name.
std::unique_ptr<engine::AudioClip> DemoSound(const std::string& name);

}  // namespace content
