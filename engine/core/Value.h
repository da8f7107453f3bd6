#pragma once
// A constant argument stored with a binding (content wiring) or passed to a method called by
// name: nothing, an int, a float, a bool, a string or an object handle.

#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

/// Short text form for logs ("none", "3", "True", "abc", "<object name>").
std::string ValueText(const Value& v);

}  // namespace engine
