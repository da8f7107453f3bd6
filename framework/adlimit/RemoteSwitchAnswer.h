#pragma once
// The remote-switch server's plain-text answer: '#'-separated segments, optionally followed
// by "&k" choosing segment k (0 when missing or not a number). In the chosen segment the first
// "GG" followed by a digit gives the switch, the first "GD" followed by a digit gives GD.
//
//   "GG2GD0#GG3GD1&1"  -> switch 3, GD 1
//   "GG2GD0#GG3GD1"    -> switch 2, GD 0
//   "GG7&5"            -> nothing (there is no segment 5)
//
// Only one digit is read after a marker, so switches run from 0 to 9. Any bytes are accepted.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ZEM::AdFrame {

struct RemoteSwitchAnswer {
    int segment = 0;            ///< the segment the answer chose
    size_t segmentCount = 0;    ///< how many segments it has
    bool segmentFound = false;  ///< the chosen segment exists
    std::optional<int> GG;      ///< the switch digit, when the segment carries one
    std::optional<int> GD;      ///< the GD digit, when the segment carries one

    static RemoteSwitchAnswer Parse(std::string_view text);
};

}  // namespace ZEM::AdFrame
