#pragma once
// Text helpers the game's rules take for granted: split keeping empty pieces, trim, ordinal
// searches, replace-all, join, and integer parsing where invalid or missing input reads 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// Splits at every `sep`, keeping empty pieces ("a,,b" -> "a", "", "b").
std::vector<std::string> Split(std::string_view s, char sep);
/// Without leading and trailing ASCII white space.
std::string Trim(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);
/// Every occurrence of `from` replaced (an empty `from` changes nothing).
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
/// Whole-string decimal integer (optional sign, no spaces); nothing when invalid or out of range.
std::optional<int> TryParseInt(std::string_view s);
std::optional<int64_t> TryParseInt64(std::string_view s);
/// TryParseInt, with invalid or missing input reading 0.
int ParseIntOrZero(std::string_view s);
bool IsAsciiDigit(char c);

}  // namespace engine::text
