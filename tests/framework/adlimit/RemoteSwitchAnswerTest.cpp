// The remote-switch answer text and the request's query: which answers set which digits, and
// which values reach a URL unchanged.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/adlimit/QueryValue.h"
#include "framework/adlimit/RemoteSwitchAnswer.h"
#include "framework/adlimit/RemoteSwitches.h"

namespace {

using ZEM::AdFrame::RemoteSwitchAnswer;

TEST(RemoteSwitchAnswerTest, ParsingTable) {
    using std::nullopt;
    struct Case {
        std::string text;
        std::optional<int> gg, gd;
        bool segmentFound;
    } cases[] = {
        {"GG2GD0#GG3GD1&1", 3, 1, true},  // the suffix picks segment 1
        {"GG2GD0#GG3GD1", 2, 0, true},    // no suffix: segment 0
        {"GG2GD0#GG3GD1&0", 2, 0, true},
        {"GG2GD0#GG3GD1&x", 2, 0, true},         // an invalid index reads 0
        {"GG2GD0#GG3GD1&", 2, 0, true},          // so does a missing one
        {"GG2GD0#GG3GD1&1&0", 3, 1, true},       // pieces after the second are ignored
        {"GG2GD0#GG3GD1&1\n", 3, 1, true},       // a line end after the index
        {"GG7&5", nullopt, nullopt, false},      // there is no segment 5
        {"GG7&-1", nullopt, nullopt, false},     // nor a segment -1
        {"GG2#GG3&2", nullopt, nullopt, false},  // one past the last segment
        {"GD4GG", nullopt, 4, true},             // "GG" at the very end carries no digit
        {"xxGG", nullopt, nullopt, true},
        {"GG12GD34", 1, 3, true},            // one digit only after each marker
        {"GG5", 5, nullopt, true},           // no GD
        {"GGxGG5", nullopt, nullopt, true},  // only the first "GG" counts
        {"ab#GG9", nullopt, nullopt, true},  // segment 0 has no switch
        {"", nullopt, nullopt, true},        // empty
        {"&", nullopt, nullopt, true},
        {"###", nullopt, nullopt, true},
        {std::string("\0GG\xff\x01GG8", 8), nullopt, nullopt, true},  // binary: the first GG has no digit
        {std::string("\x80\xfe#GG6GD2&1", 11), 6, 2, true},
        {"gg5GD1", nullopt, 1, true},  // markers are case-sensitive
        {"GG9GD9#GG0GD0&+1", 0, 0, true},
    };
    for (const Case& c : cases) {
        const RemoteSwitchAnswer a = RemoteSwitchAnswer::Parse(c.text);
        EXPECT_EQ(a.GG, c.gg) << "\"" << c.text << "\"";
        EXPECT_EQ(a.GD, c.gd) << "\"" << c.text << "\"";
        EXPECT_EQ(a.segmentFound, c.segmentFound) << "\"" << c.text << "\"";
    }
    const RemoteSwitchAnswer counted = RemoteSwitchAnswer::Parse("a#b#c&7");
    EXPECT_EQ(counted.segment, 7);
    EXPECT_EQ(counted.segmentCount, 3u);
}

TEST(RemoteSwitchAnswerTest, PackageAndChannelPairsFollowTheShorterList) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    using ZEM::AdFrame::RemoteSwitches;
    EXPECT_EQ(RemoteSwitches::Pairs("a,b", "1"), (Pairs{{"a", "1"}}));
    EXPECT_EQ(RemoteSwitches::Pairs("", ""), (Pairs{{"", ""}}));
    EXPECT_EQ(RemoteSwitches::Pairs(" com.a.b , c,,", "1, 2 ,3,4"),
              (Pairs{{"com.a.b", "1"}, {"c", "2"}, {"", "3"}, {"", "4"}}));
}

TEST(RemoteSwitchAnswerTest, QueryValuesKeepUnreservedCharactersAndEncodeTheRest) {
    using ZEM::AdFrame::EscapeQueryValue;
    struct Case {
        std::string value, encoded;
    } cases[] = {
        {"com.zem.game_2-Test~", "com.zem.game_2-Test~"},
        {"", ""},
        {"a b", "a%20b"},
        {"x&pkm=evil#frag", "x%26pkm%3Devil%23frag"},
        {"a,b", "a%2Cb"},
        {"50%/?+", "50%25%2F%3F%2B"},
        {"渠道", "%E6%B8%A0%E9%81%93"},
        {std::string("\0\n\x7f", 3), "%00%0A%7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeQueryValue(c.value), c.encoded) << c.value;
}

}  // namespace
