// Local date-time through the injectable clock, text forms, random streams and strings.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"

using namespace engine;

namespace {
// Checks the engine's base helpers against fixed expected values: date-time through a replaceable
// clock, text forms, seeded random streams and string functions. The tests need no engine fixture
// and call static or free functions directly. The clock source and the global random stream are
// shared state, so the tests that depend on them set them first, and the clock test switches back
// to the system source at its end. The two enums here feed ToText, one with a name lookup and one
// without.
enum class Fruit { Apple = 0, Pear = 3 };
// It has to share the namespace of Fruit, because a template in an earlier header can find it only
// through its argument type. A value without a name gives an empty view.
std::string_view EnumName(Fruit f) { return f == Fruit::Apple ? "Apple" : f == Fruit::Pear ? "Pear" : ""; }
enum class Unnamed { A = 5 };
}  // namespace

TEST(ClockTest, FixedSourceGivesLocalTimeAndUnixSecondsThroughItsZone) {
    // The date-time is local and the second argument is the zone offset in seconds: 8 * 3600 puts
    // 19:00 local at 11:00 UTC.
    Clock::SetSource(std::make_shared<FixedClockSource>(DateTime{2026, 1, 1, 19, 0, 0}, 8 * 3600));
    DateTime now = Clock::LocalNow();
    EXPECT_EQ(now.ToString("yyyy-MM-dd HH:mm:ss"), "2026-01-01 19:00:00");
    EXPECT_EQ(now.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(Clock::UnixSeconds(), 1767265200);  // 11:00 UTC
    EXPECT_EQ(Clock::FromUnixSeconds(1767265200), now);
    EXPECT_EQ(now.AddDays(-1).ToString("yyyy-MM-dd"), "2025-12-31");
    // The source outlives this test, so it is switched back here. Failed EXPECT checks do not
    // return early, so this line is still reached after one.
    Clock::UseSystem();
}

TEST(ClockTest, DateValidity) {
    EXPECT_TRUE((DateTime{2024, 2, 29}).IsValid());
    EXPECT_FALSE((DateTime{2025, 2, 29}).IsValid());
    EXPECT_FALSE((DateTime{2025, 13, 1}).IsValid());
}

TEST(TextFormTest, ValuesPrintInTheirDocumentedForms) {
    EXPECT_EQ(ToText(8.0f), "8");
    EXPECT_EQ(ToText(7.9833336f), "7.983334");
    EXPECT_EQ(ToText(-0.5f), "-0.5");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(Vector3(1, 2.345f, -3)), "(1.00, 2.35, -3.00)");
    EXPECT_EQ(ToText(Fruit::Pear), "Pear");
    EXPECT_EQ(ToText(Unnamed::A), "5");
    // Halves round away from zero here: -2.5 becomes -3, where rounding to even would give -2.
    EXPECT_EQ(FormatThousands(12345.5), "12,346");
    EXPECT_EQ(FormatThousands(-2.5), "-3");
    EXPECT_EQ(FormatThousands(999), "999");
    // Both inputs are exact binary fractions and so true ties: 0.125 goes down to the even 2,
    // 0.375 goes up to the even 8.
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.375, 2), 0.38);
}

TEST(TextFormTest, FormatPlaceholders) {
    EXPECT_EQ(Format("{0} + {1} = {2}", 1, 2.5f, "x"), "1 + 2.5 = x");
    EXPECT_EQ(Format("{1}{0}", "a", "b"), "ba");
    // Doubled braces print as single ones and do not consume an argument. Argument 1 is not used,
    // which is allowed.
    EXPECT_EQ(Format("{{0}} {0:F2} {0:N0} {2:D3}", 1234.5678, 0, 7), "{0} 1234.57 1,235 007");
    // With one argument, index 5 is out of range, x is no index and the last brace is never
    // closed.
    EXPECT_EQ(Format("{5} {x} {", 1), "{5} {x} {") << "bad placeholders are copied as they stand";
    EXPECT_EQ(Format("第{0}关", 3), "第3关");
}

TEST(RandomTest, GlobalStreamReplaysAndRangesHaveTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(42);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0, 3));
    EXPECT_EQ(first, again);
    std::set<int> values(first.begin(), first.end());
    // The upper bound of the integer range is exclusive, so 3 must not appear.
    EXPECT_EQ(values, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        // Unlike the integer form, the float range may return its upper bound.
        EXPECT_LE(f, 1.0f);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, GuidTexts) {
    std::string g = Guid::NewText();
    ASSERT_EQ(g.size(), 36u);
    EXPECT_EQ(g[8], '-');
    // Index 14 opens the third group (8 + 1 + 4 + 1), where a random UUID carries its version
    // digit.
    EXPECT_EQ(g[14], '4');
    std::string p = Guid::NewPlainText();
    ASSERT_EQ(p.size(), 32u);
    EXPECT_EQ(p.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(Guid::NewPlainText(), p);
}

TEST(StringsTest, SplitKeepsEmptiesAndParsingFallsBackToZero) {
    // Three separators give four fields, so the trailing comma yields a final empty one.
    EXPECT_EQ(text::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(text::Trim("  x y \n"), "x y");
    EXPECT_EQ(text::ReplaceAll("COMPANY and COMPANY", "COMPANY", "某公司"), "某公司 and 某公司");
    EXPECT_EQ(text::ParseIntOrZero("12"), 12);
    EXPECT_EQ(text::ParseIntOrZero("12a"), 0);
    EXPECT_EQ(text::ParseIntOrZero(""), 0);
    // The value exceeds a 32-bit int and gives 0, not a clamped or wrapped number; the 64-bit
    // parser below accepts it.
    EXPECT_EQ(text::ParseIntOrZero("99999999999"), 0);
    EXPECT_EQ(text::TryParseInt64("99999999999").value(), 99999999999LL);
}
