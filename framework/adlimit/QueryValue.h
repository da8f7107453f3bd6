#pragma once
// Values from outside the build's own configuration (package names and channels of the
// parameter set, answers of other parties) are percent-encoded before they enter a URL, so
// no value can add a query key, cut the query short or change the path. The unreserved
// characters (letters, digits, '-', '.', '_', '~') stay as they are, so a value made of
// them reaches the server exactly as it did unencoded.

#include <string>
#include <string_view>

namespace ZEM::AdFrame {

/// `value` with every byte outside the unreserved characters written as %XX (upper-case hex).
std::string EscapeQueryValue(std::string_view value);

}  // namespace ZEM::AdFrame
