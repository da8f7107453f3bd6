// Records to and from JSON: member order, defaults, bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json/DataAsset.h"
#include "engine/json/Json.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// B is 7 and not 1, so writing an enumerator's position instead of its value would show.
enum class Kind { A = 0, B = 7 };

// Fields names each member once for a visitor, and both writing and reading go through it. The
// hour defaults to 7, not 0, so a kept default differs from a zeroed one.
struct Inner {
    int hour = 7;
    int minute = 0;
    template <class V>
    void Fields(V& v) {
        v("hour", hour);
        v("minute", minute);
    }
};

// Holds one member of each kind the tests cover: text, numbers, enum, flag, nested record, list
// and optional.
struct Record {
    std::string zeta = "名称";
    int alpha = 1;
    Kind kind = Kind::B;
    bool flag = false;
    float ratio = 0.1f;
    int64_t big = 0;
    Inner inner;
    std::vector<Inner> list;
    std::optional<std::string> maybe;
    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of the members in the output. It is not
        // alphabetical, so a writer that sorted its keys would fail the test.
        v("zeta", zeta);
        v("alpha", alpha);
        v("kind", kind);
        v("flag", flag);
        v("ratio", ratio);
        v("big", big);
        v("inner", inner);
        v("list", list);
        v("maybe", maybe);
    }
};

}  // namespace

TEST(JsonTest, WritesMembersInDeclaredOrderWithEnumsAsNumbers) {
    Record r;
    // `maybe` is left unset and comes out as null, not left out. The float 0.1f must print as 0.1,
    // without the extra digits it gains when widened to double.
    r.list = {Inner{1, 2}};
    EXPECT_EQ(json::ToJson(r),
              R"({"zeta":"名称","alpha":1,"kind":7,"flag":false,"ratio":0.1,"big":0,"inner":{"hour":7,"minute":0},)"
              R"("list":[{"hour":1,"minute":2}],"maybe":null})");
}

TEST(JsonTest, ReadingKeepsDefaultsOfAbsentMembersAndIgnoresUnknownOnes) {
    Record r;
    std::string error;
    ASSERT_TRUE(json::FromJson(R"({"alpha":5,"extra":[1,2],"inner":{"minute":30},"maybe":"x","big":9007199254740993})",
                               r, &error))
        << error;
    EXPECT_EQ(r.alpha, 5);
    EXPECT_EQ(r.zeta, "名称");
    // Defaults hold at each level: `inner` is present but names only `minute`, so `hour` keeps its
    // 7.
    EXPECT_EQ(r.inner.hour, 7);
    EXPECT_EQ(r.inner.minute, 30);
    EXPECT_EQ(r.maybe, "x");
    // This is 2^53 + 1, which a double cannot hold; read through one, it would come back ending in
    // 992.
    EXPECT_EQ(r.big, 9007199254740993LL);
}

TEST(JsonTest, BadInputIsReportedNotGuessed) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text fails in one way, and the message must name the member by its full path, as in
    // 'inner.hour'. 1e40 is refused as not whole, while 99999999999 is whole but above the int
    // limit of 2147483647. An array at the top has no member to name.
    const Case cases[] = {
        {"{not json", "Invalid JSON"},
        {R"({"alpha":"5"})", "member 'alpha' should be a number"},
        {R"({"alpha":1e40})", "member 'alpha' should be a whole number"},
        {R"({"alpha":99999999999})", "member 'alpha' is out of range"},
        {R"({"inner":{"hour":true}})", "member 'inner.hour' should be a number"},
        {R"({"list":{}})", "member 'list' should be an array"},
        {R"({"kind":3.5})", "member 'kind' should be a whole number"},
        {"[1,2]", "should be an object"},
    };
    for (const auto& c : cases) {
        Record r;
        std::string error;
        EXPECT_FALSE(json::FromJson(c.text, r, &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

class DataAssetTest : public testing_support::EngineFixture {
protected:
    DataAssetTest() {
        // The process id keeps test runs in parallel processes out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("zem-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        Resources::SetContentRoot(dir);
    }
    ~DataAssetTest() override {
        // The content root is shared by the whole process, so it is reset before the folder it
        // points to is removed.
        Resources::SetContentRoot({});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // a Load right after sees all of it. u8path reads the name as UTF-8, which the non-ASCII
        // asset name needs.
        std::ofstream(std::filesystem::u8path(dir.string() + "/data/" + name + ".json")) << text;
    }
    std::filesystem::path dir;
};

TEST_F(DataAssetTest, LoadedAssetIsSharedAndMalformedOneNamesItsFile) {
    Write("特殊屏蔽SO", R"({"alpha":3})");
    auto a = DataAssets::Load<Record>("特殊屏蔽SO");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alpha, 3);
    a->alpha = 4;
    // The file still says 3; getting 4 shows that the second Load returns the object already
    // loaded instead of reading the file again.
    EXPECT_EQ(DataAssets::Load<Record>("特殊屏蔽SO")->alpha, 4) << "one shared, mutable copy";
    EXPECT_EQ(DataAssets::Load<Record>("absent"), nullptr);
    // Has to come before the broken asset is loaded, since that one does log an error.
    EXPECT_TRUE(log.Entries().empty()) << "a missing asset is the caller's to report";
    Write("broken", "{");
    EXPECT_EQ(DataAssets::Load<Record>("broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json is malformed"));
    EXPECT_EQ(DataAssets::Load<Record>("../escape"), nullptr);
}
