#include "framework/ui/ZEM_Debug.h"

#include "engine/base/ProcessState.h"

namespace ZEM {

bool ZEM_Debug::ShowZEM_Debug = true;

namespace {

const engine::ProcessStateReset kReset{"ZEM_Debug", [] { ZEM_Debug::ShowZEM_Debug = true; }};

}  // namespace

}  // namespace ZEM
