#pragma once
// Command-line switches that let a person run an Android build's platform flow on the
// desktop: an in-process simulated host answering by this game's rule (BridgeAnswerRule.h,
// keys in SimulatedHostConfig.h) and the platform of the active ad parameter set. For example
//   zem_game --platform HuaweiApk --android-sim channel=3,login.failfirst=2
// shows a Huawei-channel login failing twice on the retry page before it succeeds.

#include <string>

namespace ZEM {

/// Reads `--android-sim <config>` (SimulatedHostConfig::Parse syntax, which may name a JSON
/// scenario file) and `--platform <name
/// or number>` (also as `--name=value`), installs the simulated host and overrides `platform`
/// of the active parameter set of "广告参数SO". Call after the engine exists and before the
/// first scene loads, so the ad manager has not initialised yet. Other arguments are ignored.
/// False with `error` for a malformed value, an unknown platform, a missing parameter set or
/// a call after the ad manager initialised; nothing is changed then.
bool ApplySimulatedHostArgs(int argc, const char* const* argv, std::string* error);

/// Usage lines for the two switches, for the game's --help.
const char* SimulatedHostUsage();

}  // namespace ZEM
