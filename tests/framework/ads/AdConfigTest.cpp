// The configuration records: the active set, platform ids, dates, defaults, names, the JSON
// form (key order, enums as numbers) and the shipped assets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/base/TextForm.h"
#include "engine/json/DataAsset.h"
#include "engine/json/Json.h"
#include "framework/adlimit/SelectedDatesScriptObject.h"
#include "framework/ads/AdParam.h"
#include "framework/ads/PlatformMessage.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace ZEM::AdFrame;

// Builds the configuration records in memory, converts them and compares the results with literal
// values, so a changed default, enum number or key order fails here. No ad manager is started. The
// JSON test writes a set to text, walks through its keys, reads the text back and writes it again.
// The last test alone goes to the content folder, loading the real assets and using the captured
// log as proof that nothing was reported on the way.
class AdConfigTest : public testing_support::EngineFixture {};

TEST_F(AdConfigTest, ActiveSetIsTheOneAtTheIndexWhenThereIsOne) {
    AdParamScriptObject so;
    ASSERT_EQ(so.adParams.size(), 1u) << "a new asset has one empty slot";
    // Index 1 with one set lies just past the end, index 2 with three sets is the last valid one,
    // and an empty list has no valid index, not even 0.
    struct Case {
        int count, index;
        bool found;
    } cases[] = {{1, 0, true}, {1, -1, false}, {1, 1, false}, {3, 2, true}, {0, 0, false}};
    for (const auto& c : cases) {
        // Replacing the whole list makes pointers from the previous round stale, so the set is
        // fetched again after each assignment.
        so.adParams.assign(static_cast<size_t>(c.count), AdParam{});
        so.currentParamIndex = c.index;
        AdParam* p = so.GetAdParam();
        EXPECT_EQ(p != nullptr, c.found) << c.count << " sets, index " << c.index;
        if (p) {
            // Comparing addresses shows that the caller gets the stored element and not a copy: a
            // change made through the pointer reaches the asset.
            EXPECT_EQ(p, &so.adParams[static_cast<size_t>(c.index)]);
        }
    }
}

TEST_F(AdConfigTest, PlatformIdIsTheChannelOnlyInOneToSix) {
    // 0 and 7 are the nearest values outside the range, -1 and 100 lie further off. All four give
    // 0, which is therefore not usable as the id of a real channel.
    for (int channel : {-1, 0, 7, 100}) {
        ZEM::PlatformMessage::mChannel = channel;
        EXPECT_EQ(ZEM::PlatformMessage::GetPlatformId(), 0) << channel;
    }
    for (int channel = 1; channel <= 6; ++channel) {
        ZEM::PlatformMessage::mChannel = channel;
        EXPECT_EQ(ZEM::PlatformMessage::GetPlatformId(), channel);
    }
}

TEST_F(AdConfigTest, DatesAndDefaults) {
    // A date given without a time starts at midnight, while the record built without arguments
    // starts at 07:00. The two constructors do not share their default hour.
    EXPECT_EQ(SerializableDateTime(2025, 3, 9).ToDateTime().ToString(), "2025-03-09 00:00:00");
    EXPECT_EQ(SerializableDateTime().ToDateTime().ToString(), "2024-01-01 07:00:00");
    engine::DateTime t;
    // The record holds whole seconds. The 700 milliseconds are cut off and not rounded, so 58.700
    // comes back as 58.000.
    t.year = 2030, t.month = 12, t.day = 31, t.hour = 23, t.minute = 59, t.second = 58, t.millisecond = 700;
    EXPECT_EQ(SerializableDateTime(t).ToDateTime().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2030-12-31 23:59:58.000");
    // 2025 is not a leap year. The constructor takes 29 February as it is, and it is IsValid that
    // tells the caller about it.
    EXPECT_FALSE(SerializableDateTime(2025, 2, 29).IsValid());

    AdLimitPara para;
    EXPECT_EQ(para.limitTime.ToDateTime().ToString(), "2026-01-01 19:00:00");
    EXPECT_EQ(para.limitTime_treasure.ToDateTime().ToString(), "2026-01-01 19:00:00");
    EXPECT_EQ(para.limitStrategy.start.hour, 7);
    EXPECT_EQ(para.limitStrategy.start.minute, 0);
    EXPECT_EQ(para.limitStrategy.end.hour, 19);
    EXPECT_EQ(para.limitStrategy.end.minute, 0);
    EXPECT_FALSE(para.LimitLocationOpen);
    EXPECT_FALSE(para.LimitWorkingTimeOpen);
    EXPECT_TRUE(para.BlackWhiteOpen);
    EXPECT_TRUE(para.HasTreasure);
    EXPECT_EQ(static_cast<int>(para.LimitLocationType), 1);
    // A bare time_h_m starts at hour 0, so the 7 and 19 above come from the limit records that
    // hold it and not from the type itself.
    EXPECT_EQ(time_h_m().hour, 0);

    AdParam p;
    EXPECT_EQ(p.projectName, "广告名称");
    EXPECT_EQ(p.platform, Platform::VivoRpk);
    // The id fields start out holding their own names, so an id that was not filled in can be
    // recognised in a log line.
    EXPECT_EQ(p.AppId, "AppId");
    EXPECT_EQ(p.InsertId, "InsertId");
    EXPECT_EQ(p.startAllData.age, Age::Age_12);
    EXPECT_EQ(p.PackType, PackType::Normal);
}

TEST_F(AdConfigTest, EnumerationsKeepTheirNumbersAndPrintTheirNames) {
    // Parameter sets store enums as numbers, so renumbering a member would change the meaning of
    // assets already written. The printed text may differ from the identifier: LiveStreamLink
    // prints as 直播链接.
    struct Case {
        int number;
        std::string text;
        std::string name;
    } cases[] = {
        {static_cast<int>(Platform::HuaweiRpkTest), engine::ToText(Platform::HuaweiRpkTest), "5 HuaweiRpkTest"},
        {static_cast<int>(Platform::LiveStreamLink), engine::ToText(Platform::LiveStreamLink), "14 直播链接"},
        {static_cast<int>(Platform::Blibli), engine::ToText(Platform::Blibli), "18 Blibli"},
        {static_cast<int>(Platform::Editor), engine::ToText(Platform::Editor), "100 Editor"},
        {static_cast<int>(AdLimitType::VekSwitchSpecial1), engine::ToText(AdLimitType::VekSwitchSpecial1),
         "5 VekSwitchSpecial1"},
        {static_cast<int>(PackType::Normal), engine::ToText(PackType::Normal), "0 正常包"},
        {static_cast<int>(PackType::BoughtTraffic), engine::ToText(PackType::BoughtTraffic), "1 买量包"},
        {static_cast<int>(AdType::Interstitial), engine::ToText(AdType::Interstitial), "12 Interstitial"},
        {static_cast<int>(AdType::cinema), engine::ToText(AdType::cinema), "60 cinema"},
        {static_cast<int>(NativeType::Loop), engine::ToText(NativeType::Loop), "3 Loop"},
        {static_cast<int>(Age::Age_16), engine::ToText(Age::Age_16), "2 Age_16"},
        {static_cast<int>(AdLocal::ManyRegions), engine::ToText(AdLocal::ManyRegions), "3 大量地区屏蔽"},
    };
    // Number and text are joined into one string, for example 18 and Blibli into "18 Blibli", so a
    // change in either one fails.
    for (const auto& c : cases) EXPECT_EQ(std::to_string(c.number) + " " + c.text, c.name);
    EXPECT_EQ(engine::ToText(static_cast<Platform>(19)), "19") << "a number without a member prints as a number";
}

TEST_F(AdConfigTest, ParameterSetJsonKeepsDeclarationOrderAndNumbers) {
    AdParam p;
    // These three fields get values other than their defaults, so the 13, 1 and 3 looked for below
    // cannot come from an untouched set.
    p.platform = Platform::TT;
    p.PackType = PackType::BoughtTraffic;
    p.AdLimitPara.LimitLocationType = AdLocal::ManyRegions;
    const std::string text = engine::json::ToJson(p);
    const std::vector<std::string> order = {"projectName",   "platform",        "PackageName",
                                            "Icon",          "AppId",           "ClientId",
                                            "usingTextArea", "YSCompany",       "YSCompanyTextArea",
                                            "startAllData",  "UsingAdviseImg",  "AdviseImg",
                                            "SplashId",      "BannerId",        "RewardVideoId",
                                            "OtherNativeId", "PauseNativeId",   "ResultNativeId",
                                            "InsertId",      "SubscribeString", "ImgUrl",
                                            "FeedGameIds",   "CustomFeedIds",   "AdLimitPara",
                                            "AdLimitType",   "JOV_PKG",         "Changle",
                                            "PackType",      "PuryingPackName", "PuryingAppID"};
    size_t at = 0;
    for (const auto& key : order) {
        // Each search starts where the previous key was found, so a key written too early is
        // missed and fails. The quotes and the colon keep a value from passing for a key: AppId
        // also has the value "AppId", but no colon follows that one.
        size_t found = text.find("\"" + key + "\":", at);
        ASSERT_NE(found, std::string::npos) << key << " after position " << at << " in " << text;
        at = found;
    }
    // The nested records are matched as whole pieces of text, which also fixes the order of their
    // fields and the form without spaces.
    for (const char* fragment :
         {"\"platform\":13", "\"PackType\":1", "\"LimitLocationType\":3", "\"age\":1",
          "\"limitTime\":{\"year\":2026,\"month\":1,\"day\":1,\"hour\":19,\"minute\":0,\"second\":0}",
          "\"limitStrategy\":{\"start\":{\"hour\":7,\"minute\":0},\"end\":{\"hour\":19,\"minute\":0}}"})
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << " in " << text;

    AdParam back;
    ASSERT_TRUE(engine::json::FromJson(text, back));
    // Writing the set again compares every serialised field at once, without an equality operator.
    // A platform lost in reading would return as VivoRpk and change the text.
    EXPECT_EQ(engine::json::ToJson(back), text);
}

TEST_F(AdConfigTest, ShippedAssetsAreAnEditorBuildShowingItsAdsAtOnce) {
    engine::Resources::SetContentRoot({});  // the source tree's content folder
    auto so = engine::DataAssets::Load<AdParamScriptObject>("广告参数SO");
    ASSERT_TRUE(so) << log.Dump();
    AdParam* p = so->GetAdParam();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->platform, Platform::Editor);
    EXPECT_EQ(p->AdLimitType, AdLimitType::Normal);
    EXPECT_EQ(p->PackType, PackType::Normal);
    EXPECT_TRUE(p->AdLimitPara.BlackWhiteOpen);
    EXPECT_FALSE(p->AdLimitPara.LimitLocationOpen);
    EXPECT_FALSE(p->AdLimitPara.LimitWorkingTimeOpen);
    // Ads and treasure have separate limit dates, and both must be real dates before 2025.
    for (const SerializableDateTime* d : {&p->AdLimitPara.limitTime, &p->AdLimitPara.limitTime_treasure}) {
        EXPECT_TRUE(d->IsValid());
        EXPECT_LT(d->ToDateTime(), SerializableDateTime(2025, 1, 1).ToDateTime()) << "the limit lies in the past";
    }
    auto dates = engine::DataAssets::Load<SelectedDatesScriptObject>("特殊屏蔽SO");
    ASSERT_TRUE(dates) << log.Dump();
    // Checked after both loads, so a message from either asset fails the test.
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

}  // namespace
