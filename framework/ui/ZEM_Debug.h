#pragma once
// The kit's logging shim: anything with a text form goes to the engine log as an information
// line. `ShowZEM_Debug` is kept for code that sets it; Log writes whatever it says.

#include <type_traits>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/base/TextForm.h"

namespace ZEM {

class ZEM_Debug {
public:
    ZEM_Debug() = delete;

    struct State {
        bool ShowZEM_Debug = true;
    };
    static State state;
    static inline bool& ShowZEM_Debug = state.ShowZEM_Debug;

    /// Writes `_msg` (in its text form) to the engine log.
    template <class T>
    requires(!std::is_base_of_v<engine::Object, T>) static void Log(const T& _msg) {
        engine::Log::Info(engine::ToText(_msg));
    }
    /// An engine object is written by its name.
    static void Log(const engine::Object& _msg) { engine::Log::Info(_msg.Name()); }
};

}  // namespace ZEM
