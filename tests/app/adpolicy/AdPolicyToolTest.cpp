// adpolicy run as the command line runs it: the shipped asset over a week against hours worked
// out by hand, the refusing gate of every kind, the three output forms, and bad input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/adpolicy/AdPolicyTool.h"
#include "engine/base/Strings.h"
#include "engine/json/Json.h"
#include "framework/ads/AdParam.h"

namespace {

using ZEM::AdFrame::AdLimitType;
using ZEM::AdFrame::AdParam;
using ZEM::AdFrame::AdParamScriptObject;
using ZEM::AdFrame::SerializableDateTime;

// The result of one run. The code starts at -1, a value these tests never expect, so a run that
// set no code cannot pass for a success or a reported fault.
struct ToolRun {
    int code = -1;
    std::string out, err;
};

// Calls the tool's entry point in this process with one string stream for its output and one for
// its errors, so a test can tell which of the two a text went to.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun r;
    r.code = adpolicy::RunAdPolicy(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

/// The CSV form by time ("yyyy-MM-dd HH:mm"): weekday, then the six verdicts.
std::map<std::string, std::vector<std::string>> Hours(const ToolRun& r) {
    // Keyed by time, so a time printed twice leaves one entry: a size of 168 (7 days of 24 hours)
    // means 168 different hours.
    std::map<std::string, std::vector<std::string>> hours;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        // The time moves out of the row into the key, so in what callers get cells[0] is the
        // weekday and cells[1] the banner verdict.
        std::vector<std::string> cells = engine::text::Split(line, ',');
        const std::string time = cells.front();
        cells.erase(cells.begin());
        hours[time] = cells;
    }
    return hours;
}

using Row = std::vector<std::string>;

// Gives each test a folder of its own for asset files. googletest builds a new fixture for every
// test, so the folder is made before and removed after each one, and the file numbers start again
// at 1.
class AdPolicyToolTest : public ::testing::Test {
protected:
    AdPolicyToolTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("zem-adpolicy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~AdPolicyToolTest() override { std::filesystem::remove_all(dir_); }

    /// An asset file holding one Editor set with past limit dates, changed by `edit`.
    std::string Asset(const std::function<void(AdParam&)>& edit) {
        AdParam p;
        p.projectName = "测试";
        p.platform = ZEM::AdFrame::Platform::Editor;
        // Both dates lie before the weeks of 2026 that most callers ask for, so neither date gate
        // refuses anything there and hides the gate under test.
        p.AdLimitPara.limitTime = SerializableDateTime(2024, 1, 1);
        p.AdLimitPara.limitTime_treasure = SerializableDateTime(2024, 1, 1);
        // Runs after the values above are set, so a test can replace any of them, as the one with
        // an impossible limit date does.
        edit(p);
        AdParamScriptObject so;
        // One set, so index 0 is the only valid one; the bad-input test relies on index 1 being
        // refused.
        so.adParams = {p};
        return Write(engine::json::ToJson(so, true));
    }
    std::string Write(const std::string& text) {
        // A new number for each call: a test that makes several assets first and runs them in a
        // loop later still finds them all on disk.
        const std::string path = (dir_ / ("asset" + std::to_string(++files_) + ".json")).string();
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before the path reaches the tool.
        std::ofstream(path) << text;
        return path;
    }
    /// The week of `asset` from Monday 2026-03-02 with `more` arguments, as CSV.
    std::map<std::string, Row> Week(const std::string& asset, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--asset", asset, "--start", "2026-03-02", "--format", "csv"};
        args.insert(args.end(), more.begin(), more.end());
        const ToolRun r = Tool(args);
        // An EXPECT, because ASSERT cannot leave a function that returns a value. After a failure
        // rows may be missing, which is why callers test count() before at(), which throws on an
        // absent time.
        EXPECT_EQ(r.code, 0) << r.err;
        return Hours(r);
    }

private:
    std::filesystem::path dir_;
    int files_ = 0;
};

TEST_F(AdPolicyToolTest, ShippedAssetOverAWeekAcrossItsLimitDate) {
    // The shipped set: rule Normal, both limit dates 2024-01-01 00:00:00, no working-time or
    // location blocking. Before that second banners and natives are refused by the limit date
    // and the chest by its own date; pause and result natives always go; from it on, all go.
    const ToolRun r = Tool({"--start", "2023-12-29", "--format", "csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto hours = Hours(r);
    ASSERT_EQ(hours.size(), 168u);
    // The columns are banner, other native, loop native, pause native, result native and treasure,
    // in the order of the CSV.
    const Row before = {"limit date", "limit date", "limit date", "yes", "yes", "treasure date"};
    const Row open = {"yes", "yes", "yes", "yes", "yes", "yes"};
    // The hours sit on both sides of the limit: 23:00 on 31 December is still refused and 00:00 on
    // 1 January is open, so the limit instant itself counts as reached.
    struct Hour {
        const char* time;
        const char* weekday;
        const Row& row;
    } checks[] = {
        {"2023-12-29 00:00", "Friday", before}, {"2023-12-29 10:00", "Friday", before},
        {"2023-12-31 23:00", "Sunday", before}, {"2024-01-01 00:00", "Monday", open},
        {"2024-01-02 10:00", "Tuesday", open},  {"2024-01-04 19:00", "Thursday", open},
        {"2024-01-04 23:00", "Thursday", open},
    };
    for (const Hour& h : checks) {
        ASSERT_TRUE(hours.count(h.time)) << h.time;
        Row expected = h.row;
        // Rows from Hours begin with the weekday, so it goes in front of the six verdicts before
        // the two are compared.
        expected.insert(expected.begin(), h.weekday);
        EXPECT_EQ(hours.at(h.time), expected) << h.time;
    }
    int refused = 0;
    // Counts the hours whose banner is refused: 29, 30 and 31 December give 3 × 24 = 72. This
    // catches a wrong verdict in the hours the list above skips.
    for (const auto& [time, cells] : hours) refused += cells[1] != "yes";
    EXPECT_EQ(refused, 72) << "three days before the limit date";

    // The text form names the asset, the rule and the policy, then a table per day.
    const ToolRun text = Tool({"--start", "2026-12-28"});
    ASSERT_EQ(text.code, 0) << text.err;
    // No --format was given, so this is the default form. The week crosses the end of a year:
    // seven days from Monday 2026-12-28 end on Sunday 2027-01-03.
    for (const char* fragment :
         {"广告参数SO.json, parameter set 0 of 1", "blocking rule Normal, policy NormalAdLimit",
          "\n2026-12-28 Monday\nhour   banner         other native   loop native    pause native   result native  "
          "treasure\n00:00  yes            yes            yes            yes            yes            yes\n",
          "\n2027-01-03 Sunday\n", "\n23:00  yes"})
        EXPECT_NE(text.out.find(fragment), std::string::npos) << fragment << "\n" << text.out;
}

TEST_F(AdPolicyToolTest, EachRefusalNamesItsGate) {
    // 2026-03-02 is a Monday, 03-07 a Saturday.
    const std::string normal = Asset([](AdParam& p) {
        // Monday 10:00 falls under both the hours and the city gate, and working time is the one
        // named. At 20:00 the hours are over and the city shows; on Saturday at 10:00 the hours do
        // not apply, so the city alone decides.
        p.AdLimitPara.LimitWorkingTimeOpen = true;  // 07:00 to 19:00
        p.AdLimitPara.LimitLocationOpen = true;     // list 1 (with 杭州市)
        p.AdLimitPara.HasTreasure = false;
    });
    // This gate refuses the banner, other native and loop native but leaves the treasure open,
    // unlike a remote switch of 0.
    const std::string masterOff = Asset([](AdParam& p) { p.AdLimitPara.BlackWhiteOpen = false; });
    const std::string vek = Asset([](AdParam& p) {
        // The digit after GG decides. With 0, or no answer, only the pause and result natives go;
        // 2 opens all but the treasure; 3 opens that too. In GG2GD0#GG3GD1&1 the &1 picks segment
        // 1, counted from 0, which is GG3GD1, so the digit is 3.
        p.AdLimitType = AdLimitType::VekSwitch;
        p.JOV_PKG = "com.a";
        p.Changle = "1";
    });
    const std::string tav = Asset([](AdParam& p) {
        // Two entries in each list make this policy ask for two answers, given by two --switch
        // arguments. Both cases start with GG1 and differ in the second: 0 refuses the treasure
        // and 4 opens it, while the banner stays open.
        p.AdLimitType = AdLimitType::TavSwitch;
        p.JOV_PKG = "com.a,com.b";
        p.Changle = "1,2";
    });
    const std::string noSwitch = Asset([](AdParam& p) {
        p.AdLimitType = AdLimitType::SolSwitchSpecial1;
        p.PackType = ZEM::AdFrame::PackType::BoughtTraffic;
        p.AdLimitPara.LimitWorkingTimeOpen = true;
        // A start at midnight puts the week's first hour inside the working time. At 00:00 the
        // other native is held by its interval; at 01:00 that has passed while the banner is still
        // refused, and at 20:00 the hours are over. With --bought, 00:00 is open for all but the
        // loop native.
        p.AdLimitPara.limitStrategy.start = {0, 0};
    });
    // Only the platform differs from the default asset, and only the other native changes.
    const std::string huaweiTest = Asset([](AdParam& p) { p.platform = ZEM::AdFrame::Platform::HuaweiRpkTest; });
    struct Case {
        const char* name;
        std::string asset;
        std::vector<std::string> args;
        // A key into the map from Week, so it must be a full hour between 2026-03-02 00:00 and
        // 2026-03-08 23:00.
        const char* time;
        const char* verdicts;  ///< banner,other,loop,pause,result,treasure as the CSV has them
    } cases[] = {
        // clang-format off
        {"working time first", normal, {}, "2026-03-02 10:00",
            "working time,working time,working time,yes,yes,no treasure"},
        {"end minute inclusive", normal, {}, "2026-03-02 19:00",
            "working time,working time,working time,yes,yes,no treasure"},
        {"lookup failed: pending", normal, {}, "2026-03-02 20:00",
            "city,city,city,yes,yes,no treasure"},
        {"listed city", normal, {"--location", "中国 浙江 杭州市"}, "2026-03-07 10:00",
            "city,city,city,yes,yes,no treasure"},
        {"city not listed", normal, {"--location", "Hangzhou"}, "2026-03-07 10:00",
            "yes,yes,yes,yes,yes,no treasure"},
        {"master switch", masterOff, {}, "2026-03-03 12:00",
            "master switch,master switch,master switch,yes,yes,yes"},
        {"no answer: switch 0", vek, {}, "2026-03-02 12:00",
            "remote switch,remote switch,remote switch,yes,yes,remote switch"},
        {"switch 2", vek, {"--switch", "GG2GD0"}, "2026-03-02 12:00",
            "yes,yes,yes,yes,yes,remote switch"},
        {"suffix picks 3", vek, {"--switch", "GG2GD0#GG3GD1&1"}, "2026-03-02 12:00",
            "yes,yes,yes,yes,yes,yes"},
        {"second switch 0", tav, {"--switch", "GG1", "--switch", "GG0"}, "2026-03-02 12:00",
            "yes,yes,never,yes,yes,remote switch"},
        {"second switch 4", tav, {"--switch", "GG1", "--switch", "GG4"}, "2026-03-02 12:00",
            "yes,yes,never,yes,yes,yes"},
        {"first 30 s", noSwitch, {}, "2026-03-02 00:00",
            "working time,interval,never,yes,yes,working time"},
        {"an hour on", noSwitch, {}, "2026-03-02 01:00",
            "working time,yes,never,yes,yes,working time"},
        {"after hours", noSwitch, {}, "2026-03-02 20:00",
            "yes,yes,never,yes,yes,yes"},
        {"bought user", noSwitch, {"--bought"}, "2026-03-02 00:00",
            "yes,yes,never,yes,yes,yes"},
        {"store policy by name", vek, {"--policy", "SOLVivoRpkAdLimit", "--switch", "GG1"}, "2026-03-02 20:00",
            "yes,yes,never,yes,yes,remote switch"},
        {"platform without other natives", huaweiTest, {}, "2026-03-02 12:00",
            "yes,never,yes,yes,yes,yes"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto hours = Week(c.asset, c.args);
        ASSERT_TRUE(hours.count(c.time)) << c.name;
        Row got = hours.at(c.time);
        // Drops the weekday, leaving the six verdicts to join and compare.
        got.erase(got.begin());
        EXPECT_EQ(engine::text::Join(got, ","), c.verdicts) << c.name << " at " << c.time;
    }
}

// Options that change nothing are no fault: the run ends with code 0 and the note stands in the
// output, not in the errors.
TEST_F(AdPolicyToolTest, NotesSayWhatHadNoEffect) {
    const std::string normal = Asset([](AdParam&) {});
    const std::string tav = Asset([](AdParam& p) {
        // The policy asks twice here and the case gives a single --switch, hence the 2 and the 1
        // in the expected note.
        p.AdLimitType = AdLimitType::TavSwitch;
        p.JOV_PKG = "a,b";
        p.Changle = "1,2";
    });
    // A number that has no policy. The run still succeeds with NormalAdLimit deciding, and the
    // note says so.
    const std::string unknownRule = Asset([](AdParam& p) { p.AdLimitType = static_cast<AdLimitType>(9); });
    struct Case {
        std::vector<std::string> args;
        const char* note;
    } cases[] = {
        {{"--asset", normal, "--switch", "GG9", "--bought", "--location", "x"},
         "the remote-switch answers are not used: NormalAdLimit asks no remote switch"},
        {{"--asset", normal, "--bought"}, "--bought has no effect: a 正常包 build"},
        {{"--asset", normal, "--location", "x"}, "the location answer is not used"},
        {{"--asset", tav, "--switch", "GG1"}, "TavAdLimit asked 2 remote switch(es) and 1 answer(s) were given"},
        {{"--asset", unknownRule}, "the blocking rule 9 has no policy of its own; NormalAdLimit decides"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--start", "2026-03-02"});
        const ToolRun r = Tool(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.note), std::string::npos) << c.note << "\n" << r.out.substr(0, 800);
    }
}

// The part of the JSON form the test reads.
struct VerdictRecord {
    // An allowed slot has no refusedBy, so the two members must agree; the test checks both for
    // the banner.
    bool allowed = false;
    std::optional<std::string> refusedBy;
    // Ties each JSON key to a member. FromJson fills the week through these functions, going from
    // WeekRecord to its hours and on to their verdicts.
    template <class V>
    void Fields(V& v) {
        v("allowed", allowed);
        v("refusedBy", refusedBy);
    }
};
struct HourRecord {
    std::string time, weekday;
    VerdictRecord banner, treasure;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("weekday", weekday);
        v("banner", banner);
        v("treasure", treasure);
    }
};
struct WeekRecord {
    std::string policy, start;
    std::vector<HourRecord> hours;
    template <class V>
    void Fields(V& v) {
        v("policy", policy);
        v("start", start);
        v("hours", hours);
    }
};
// The week starts one day before the limit date, so hours[23] is the last refused hour and
// hours[24] the first open one.
TEST_F(AdPolicyToolTest, JsonFormCarriesTheSameVerdicts) {
    const ToolRun r = Tool({"--start", "2023-12-31", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    WeekRecord week;
    std::string error;
    ASSERT_TRUE(engine::json::FromJson(r.out, week, &error)) << error;
    EXPECT_EQ(week.policy, "NormalAdLimit");
    EXPECT_EQ(week.start, "2023-12-31");
    // An ASSERT, since the indexes below would run past the end of a shorter list.
    ASSERT_EQ(week.hours.size(), 168u);
    EXPECT_EQ(week.hours[23].time, "2023-12-31 23:00");
    EXPECT_FALSE(week.hours[23].banner.allowed);
    // An empty optional never equals a string, so this also proves that a gate was given.
    EXPECT_EQ(week.hours[23].banner.refusedBy, "limit date");
    EXPECT_EQ(week.hours[23].treasure.refusedBy, "treasure date");
    EXPECT_EQ(week.hours[24].weekday, "Monday");
    EXPECT_TRUE(week.hours[24].banner.allowed);
    EXPECT_EQ(week.hours[24].banner.refusedBy, std::nullopt);
}

TEST_F(AdPolicyToolTest, BadInputIsAMessageAndExitCodeTwo) {
    const std::string good = Asset([](AdParam&) {});
    // February 2025 has 28 days: the date can be written to the asset but is not in the calendar,
    // so the tool has to check it after reading.
    const std::string badDate = Asset([](AdParam& p) { p.AdLimitPara.limitTime = SerializableDateTime(2025, 2, 30); });
    // The outer brace is never closed, so this is not valid JSON.
    const std::string malformed = Write("{\"adParams\": [ {\"AdLimitType\": \"one\"} ]");
    const std::string missing = good + ".gone";
    struct Case {
        std::vector<std::string> args;
        const char* message;
        bool usage;  ///< the usage text follows (a command-line fault)
    } cases[] = {
        {{}, "a start date is needed", true},
        {{"--start", "2026-02-30"}, "is not a date of the form yyyy-MM-dd", true},
        {{"--start", "2026-3-2"}, "is not a date of the form yyyy-MM-dd", true},
        {{"--start"}, "--start needs a value", true},
        {{"--start", "2026-03-02", "--verbose"}, "unknown argument \"--verbose\"", true},
        {{"--start", "2026-03-02", "--format", "xml"}, "--format \"xml\" is not text, csv or json", true},
        {{"--start", "2026-03-02", "--index", "-1"}, "is not a parameter set number", true},
        {{"--start", "2026-03-02", "--switch", "GG7&5"}, "chooses segment 5 but has 1 segment(s)", true},
        {{"--start", "2026-03-02", "--switch", "hello"}, "segment 0 has no \"GG\" followed by a digit", true},
        {{"--start", "2026-03-02", "--policy", "Nope"}, "is not one of NormalAdLimit, VekAdLimit", true},
        {{"--start", "2026-03-02", "--asset", missing}, "cannot read the ad parameter asset", false},
        {{"--start", "2026-03-02", "--asset", malformed}, "is malformed", false},
        {{"--start", "2026-03-02", "--asset", good, "--index", "1"}, "has no parameter set 1 (it holds 1)", false},
        {{"--start", "2026-03-02", "--asset", badDate}, "AdLimitPara.limitTime 2025-2-30 0:0:0 is not a valid", false},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool(c.args);
        const std::string what = engine::text::Join(c.args, " ");
        EXPECT_EQ(r.code, 2) << what;
        // Nothing may reach the output before a fault is found, or a caller could take part of a
        // report for a whole one.
        EXPECT_TRUE(r.out.empty()) << what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << "\n" << r.err;
        // Checked both ways: the usage must follow a command-line fault and must be absent after a
        // fault in the asset.
        EXPECT_EQ(r.err.find("usage: adpolicy") != std::string::npos, c.usage) << what;
    }

    // Help that was asked for is a success: code 0, with the usage in the output instead of the
    // errors.
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* flag :
         {"--start", "--asset", "--index", "--switch", "--location", "--bought", "--policy", "--format", "--log"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

}  // namespace
