/*
 * Holds the logging shim's shared state and registers it for the engine's class-state reset.
 */
#include "framework/ui/ZEM_Debug.h"

#include "engine/base/ProcessState.h"

namespace ZEM {

ZEM_Debug::State ZEM_Debug::state;

namespace {

const engine::ClassStateReset kReset{"ZEM_Debug", ZEM_Debug::state};

}  // namespace

}  // namespace ZEM
