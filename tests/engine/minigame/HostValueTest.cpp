// The dynamic JSON value of host results: reading properties of what a host sends, refusing
// what is not JSON or nests too deeply, and building call arguments.
#include <gtest/gtest.h>

#include "engine/minigame/HostValue.h"

using engine::minigame::HostValue;

TEST(HostValueTest, PropertiesAreReadByNameWithTheCallerChoosingTheKind) {
    auto v = HostValue::Parse(
        R"({"errMsg":"requestSubscribeMessage:ok","T1":"accept","n":42,"big":18446744073709551615,"f":1.5,"b":true,"o":{"x":[1,"two"]},"nil":null})");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->IsObject());
    // Property returns an optional, and so does each As call: the first is empty when the name is
    // absent, the second when the value is of another kind.
    EXPECT_EQ(v->Property("T1")->AsString(), "accept");
    EXPECT_EQ(v->Property("n")->AsInt(), 42);
    EXPECT_EQ(v->Property("n")->AsString(), std::nullopt) << "a number is not a string";
    // This is 2^64 - 1, above the signed limit of 2^63 - 1; the result is empty, not wrapped to
    // -1.
    EXPECT_EQ(v->Property("big")->AsInt(), std::nullopt) << "beyond 64 signed bits";
    // 1.5 is not cut down to 1; a fraction can be read only through AsNumber.
    EXPECT_EQ(v->Property("f")->AsInt(), std::nullopt);
    EXPECT_EQ(v->Property("f")->AsNumber(), 1.5);
    EXPECT_EQ(v->Property("b")->AsBool(), true);
    // A member that is present with the value null differs from a missing one, which gives an
    // empty optional.
    EXPECT_TRUE(v->Property("nil")->IsNull());
    EXPECT_EQ(v->Property("missing"), std::nullopt);
    EXPECT_EQ(v->Property("o")->Property("x")->At(1).AsString(), "two");
    // An index past the end gives a null value, not an optional, so At can be chained without a
    // check.
    EXPECT_TRUE(v->Property("o")->Property("x")->At(9).IsNull());
    EXPECT_EQ(v->Property("n")->Property("x"), std::nullopt) << "a number has no properties";
    EXPECT_EQ(v->PropertyNames(), (std::vector<std::string>{"errMsg", "T1", "n", "big", "f", "b", "o", "nil"}));
    // Size counts members of an object or elements of an array, and is 0 for a string, even one
    // with text in it.
    EXPECT_EQ(v->Size(), 8u);
    EXPECT_EQ(HostValue::Parse("[1,2,3]")->Size(), 3u);
    EXPECT_EQ(HostValue::Parse("\"s\"")->Size(), 0u);
}

TEST(HostValueTest, TextThatIsNotJsonOrNestsTooDeeplyIsRefused) {
    std::string error;
    // Covers empty text, unfinished input, a missing value, a trailing comma, and a valid object
    // followed by an extra bracket: the whole text must be one value.
    for (const char* bad : {"", "{", "{\"a\":}", "not json", "[1,]", "{\"a\":1}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HostValue::Parse(bad, &error), std::nullopt);
        EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
    }
    const int limit = HostValue::kMaxDepth;
    std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_TRUE(HostValue::Parse(deepest));
    // The object adds one level around arrays that alone are just within the limit: 64 levels
    // pass, 65 do not.
    std::string tooDeep = "{\"a\":" + std::string(limit, '[') + std::string(limit, ']') + "}";
    EXPECT_EQ(HostValue::Parse(tooDeep, &error), std::nullopt);
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    // Nesting this deep could exhaust the stack of a parser that recursed once per bracket, so it
    // has to stop at the limit.
    std::string huge(200000, '[');
    EXPECT_EQ(HostValue::Parse(huge), std::nullopt);
}

TEST(HostValueTest, BuiltValuesWriteCompactJsonInTheirOrder) {
    HostValue args = HostValue::Object()
                         .Set("tmplIds", HostValue::StringArray({"a", "引号\"", "c"}))
                         .Set("scene", HostValue::String("sidebar"))
                         .Set("n", HostValue::Int(-3))
                         .Set("ok", HostValue::Bool(false));
    EXPECT_EQ(args.Text(), R"({"tmplIds":["a","引号\"","c"],"scene":"sidebar","n":-3,"ok":false})");
    // Setting an existing name replaces its value, so the count stays at four.
    args.Set("scene", HostValue::String("feed"));
    EXPECT_EQ(args.Property("scene")->AsString(), "feed");
    EXPECT_EQ(args.PropertyNames().size(), 4u) << "Set replaces in place";
    // A default value is null, and Append turns it into an array. Set on a string, by contrast,
    // changes nothing.
    EXPECT_EQ(HostValue().Append(HostValue::Int(1)).Text(), "[1]");
    EXPECT_EQ(HostValue::String("x").Set("a", HostValue::Int(1)).Text(), "\"x\"") << "a string has no members";
    // The byte 0xFF cannot occur in UTF-8, so it is written as the replacement character U+FFFD,
    // whose three bytes are EF BF BD.
    EXPECT_EQ(HostValue::String(std::string("\xff", 1)).Text(), "\"\xEF\xBF\xBD\"");

    HostValue copy = args;
    // Changes the copy alone: `args` still equals its own text parsed back. The added null counts
    // as a member, which makes the two differ.
    copy.Set("extra", HostValue());
    EXPECT_FALSE(copy == args);
    EXPECT_EQ(*HostValue::Parse(args.Text()), args);
    HostValue moved = std::move(copy);
    EXPECT_TRUE(copy.IsNull());  // NOLINT: a moved-from value reads as null
    EXPECT_TRUE(moved.Property("extra")->IsNull());
}
