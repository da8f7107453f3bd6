#include "framework/adlimit/RemoteSwitchAnswer.h"

#include "engine/base/Strings.h"

namespace ZEM::AdFrame {

namespace {

/// The digit right after the first `marker` of `segment`, if there is one.
std::optional<int> DigitAfter(std::string_view segment, std::string_view marker) {
    const size_t at = segment.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t digit = at + marker.size();
    if (digit >= segment.size() || !engine::text::IsAsciiDigit(segment[digit])) return std::nullopt;
    return segment[digit] - '0';
}

}  // namespace

RemoteSwitchAnswer RemoteSwitchAnswer::Parse(std::string_view text) {
    RemoteSwitchAnswer answer;
    const size_t amp = text.find('&');
    const std::string_view segments = text.substr(0, amp);
    if (amp != std::string_view::npos) {
        std::string_view index = text.substr(amp + 1);
        index = index.substr(0, index.find('&'));  // pieces after the second are ignored
        // A server's line end or padding around the number does not make it invalid.
        answer.segment = engine::text::ParseIntOrZero(engine::text::Trim(index));
    }

    // Walk the '#'-separated segments without copying them.
    answer.segmentCount = 1;
    std::string_view chosen;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        const size_t hash = segments.find('#', start);
        const std::string_view piece = segments.substr(start, hash == std::string_view::npos ? hash : hash - start);
        if (answer.segment >= 0 && i == static_cast<size_t>(answer.segment)) {
            chosen = piece;
            answer.segmentFound = true;
        }
        if (hash == std::string_view::npos) break;
        start = hash + 1;
        ++answer.segmentCount;
    }
    if (!answer.segmentFound) return answer;
    answer.GG = DigitAfter(chosen, "GG");
    answer.GD = DigitAfter(chosen, "GD");
    return answer;
}

}  // namespace ZEM::AdFrame
