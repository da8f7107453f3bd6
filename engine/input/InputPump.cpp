#include "engine/input/InputPump.h"

#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"

namespace engine {

void InputPump::BeginFrame() { InputFeed::BeginFrame(Time::UnscaledDeltaTime()); }

}  // namespace engine
