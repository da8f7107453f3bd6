#pragma once
// The advertisement framework's log lines. Each starts with the framework's tag
// "ZEM_Ad_Frame" and a space, so its lines can be picked out of a device log; the quoted
// texts follow byte for byte. A text that already begins with the tag (a few lines carry it
// themselves, such as "ZEM_Ad_Frame - Time") is not tagged twice.

#include <string>
#include <string_view>

namespace ZEM::AdFrame {

class AdLog {
public:
    static constexpr std::string_view kTag = "ZEM_Ad_Frame";

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// `text` with the tag in front (unchanged when it already starts with the tag).
    static std::string Tagged(std::string_view text);
};

}  // namespace ZEM::AdFrame
