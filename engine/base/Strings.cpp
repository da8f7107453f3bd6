/*
 * Byte-wise text helpers that share no state: searches work on views, and functions that build
 * text return new strings. The integer parsers all go through one template, which accepts a string
 * only when it is a number from end to end.
 */
#include "engine/base/Strings.h"

#include <charconv>

namespace engine::text {

// The piece after the last separator is added even when empty, so the result has at least one
// element: "" gives one empty piece, and "a," gives "a" and "".
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: with a suffix longer than the text the unsigned subtraction
    // would wrap.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty `from` would match at `start` again and again without advancing.
    if (from.empty()) return std::string(s);
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(s.substr(start, at - start));
        out.append(to);
        // Continues behind the match in the source, so inserted text is not searched again: "aaa"
        // with "aa" -> "b" gives "ba".
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(sep);
        out.append(parts[i]);
    }
    return out;
}

template <class T>
static std::optional<T> ParseWhole(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars accepts a minus sign but not a plus.
    if (*b == '+') ++b;
    T v{};
    auto [p, ec] = std::from_chars(b, e, v);
    // "12x" stops short of `e`; a number too large for T sets `ec`.
    if (ec != std::errc() || p != e) return std::nullopt;
    return v;
}

std::optional<int> TryParseInt(std::string_view s) { return ParseWhole<int>(s); }
std::optional<int64_t> TryParseInt64(std::string_view s) { return ParseWhole<int64_t>(s); }
int ParseIntOrZero(std::string_view s) { return TryParseInt(s).value_or(0); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace engine::text
