#pragma once
// How the store features reach the mini-game runtime they run inside (sidebar, feed and
// template-message subscriptions, sharing, the desktop shortcut): one call of the runtime's
// interface by method name. Without a runtime (the desktop, the Android builds) the call does
// nothing; these hooks are empty there. The result comes between frames and reaches
// `onResult` only while `caller` lives; every outcome is logged, a failure as a warning with
// the runtime's "errMsg".

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/minigame/MiniGameRuntime.h"

namespace ZEM {

/// False (and nothing sent) when no runtime is installed.
bool CallRuntime(engine::Component& caller, std::string method, engine::minigame::HostValue args,
                 std::function<void(const engine::minigame::RuntimeResult&)> onResult = {});

}  // namespace ZEM
