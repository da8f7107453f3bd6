/*
 * Turns the argument list into one options record or one error message, and holds the usage text.
 * A single left-to-right pass handles the flags that stand alone, then takes the next argument as
 * the value of any other known flag and checks it before storing it. The first fault ends the
 * pass, and so does a help flag. Two helpers judge dates and remote-switch answers; the second
 * uses the game's own parser, so an answer is accepted here by the same reading the game applies.
 */
#include "AdPolicyOptions.h"

#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "framework/adlimit/AdLimitTable.h"
#include "framework/adlimit/RemoteSwitchAnswer.h"

namespace adpolicy {

// RunAdPolicy prints this on its output stream for help, and after the message when parsing fails.
// Later faults, such as an unreadable asset, give only their message.
const char* const kAdPolicyUsage =
    "usage: adpolicy --start yyyy-MM-dd [options]\n"
    "  Prints, for each hour of the week from the start date, which placements (banner, other\n"
    "  native, loop native, pause native, result native, treasure) the build's ad-limit policy\n"
    "  allows, and for each refusal the gate that refused it. The game's own policy classes run\n"
    "  on a simulated clock with the answers given here in place of the servers.\n"
    "options:\n"
    "  --start yyyy-MM-dd   first day (required); each placement is asked at hh:00:00\n"
    "  --asset FILE         ad parameter asset (default: the shipped content/data/广告参数SO.json)\n"
    "  --index N            parameter set of the asset (default: its currentParamIndex)\n"
    "  --switch TEXT        the remote-switch server's answer, e.g. \"GG2GD0\"; repeat it for the\n"
    "                       second, third ... package (requests without an answer fail)\n"
    "  --location TEXT      the IP-location service's answer, e.g. \"中国 浙江 杭州市\" (without it\n"
    "                       the lookup fails and location blocking counts the caller as blocked)\n"
    "  --bought             the user came through bought traffic (only a 买量包 build knows)\n"
    "  --policy NAME        run this policy class instead of the rule's, as a build that sets\n"
    "                       it before the ad manager starts (e.g. SOLOppoRpkAdLimit)\n"
    "  --format text|csv|json  output form (default text)\n"
    "  --log                print the policies' log lines to stderr\n"
    "  -h, --help           this text\n"
    "exit codes: 0 done, 2 bad command line, asset, date or answer\n";

namespace {

/// "yyyy-MM-dd" naming a real day, as 00:00 of it.
std::optional<engine::DateTime> ParseDay(const std::string& text) {
    // The length is tested first so that the fixed positions used below are all in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = engine::text::TryParseInt(std::string_view(text).substr(0, 4));
    const auto m = engine::text::TryParseInt(std::string_view(text).substr(5, 2));
    const auto d = engine::text::TryParseInt(std::string_view(text).substr(8, 2));
    if (!y || !m || !d || *y < 1) return std::nullopt;
    // Rejects forms an integer parser may accept but the date format does not: "2024-+1-05" has
    // the right length and dashes, yet a sign stands where a digit must be.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!engine::text::IsAsciiDigit(text[i])) return std::nullopt;
    engine::DateTime day;
    day.year = *y;
    day.month = *m;
    day.day = *d;
    // Month and day ranges are left to this check, which turns down well-formed text such as
    // "2023-02-30".
    if (!day.IsValid()) return std::nullopt;
    return day;
}

/// Why the game would ignore this answer, or "" when it sets a switch.
std::string AnswerFault(const std::string& text) {
    // The two faults are told apart in order: first whether the segment the answer chooses exists,
    // then whether that segment holds a usable GG entry.
    const auto a = ZEM::AdFrame::RemoteSwitchAnswer::Parse(text);
    if (!a.segmentFound)
        return engine::Format("it chooses segment {0} but has {1} segment(s)", a.segment,
                              static_cast<int64_t>(a.segmentCount));
    if (!a.GG) return engine::Format("segment {0} has no \"GG\" followed by a digit", a.segment);
    return {};
}

}  // namespace

ParsedOptions ParseAdPolicyOptions(const std::vector<std::string>& args) {
    AdPolicyOptions o;
    bool haveStart = false;
    // A failure carries no options, so the caller needs to test only that member to know which
    // half of the result to read.
    auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns at once, so help needs no start date and later arguments go unread. An earlier
        // fault still wins: "--bad --help" fails, while "--help --bad" shows the help.
        if (a == "-h" || a == "--help") {
            o.help = true;
            return {o, {}};
        }
        if (a == "--bought") {
            o.bought = true;
            continue;
        }
        if (a == "--log") {
            o.log = true;
            continue;
        }
        // Names are checked before the value is looked for, so an unknown last argument is
        // reported as unknown and not as lacking a value.
        const bool takesValue = a == "--start" || a == "--asset" || a == "--index" || a == "--switch" ||
                                a == "--location" || a == "--policy" || a == "--format";
        if (!takesValue) return fail("unknown argument \"" + a + "\"");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // The value is taken as it stands, even if it looks like a flag: "--start --log" complains
        // that "--log" is not a date.
        const std::string& v = args[++i];
        if (a == "--start") {
            const auto day = ParseDay(v);
            if (!day) return fail("--start \"" + v + "\" is not a date of the form yyyy-MM-dd");
            o.start = *day;
            haveStart = true;
        } else if (a == "--asset") {
            o.asset = std::filesystem::path(v);
        } else if (a == "--index") {
            // Only the lower bound can be checked here; RunAdPolicy tests the upper one once the
            // asset is loaded.
            const auto n = engine::text::TryParseInt(v);
            if (!n || *n < 0) return fail("--index \"" + v + "\" is not a parameter set number (0, 1, ...)");
            o.index = *n;
        } else if (a == "--switch") {
            if (const std::string fault = AnswerFault(v); !fault.empty())
                return fail("the remote-switch answer \"" + v + "\" sets no switch (" + fault +
                            "); the game would ignore it");
            // Repeats add up here, and their order decides which request gets which answer. For
            // the other flags with a value, the last one given replaces the earlier ones.
            o.switchAnswers.push_back(v);
        } else if (a == "--location") {
            o.location = v;
        } else if (a == "--policy") {
            bool known = false;
            std::vector<std::string> names;
            // The loop does not stop at a match, because the error message needs the full list of
            // names.
            for (std::string_view n : ZEM::AdFrame::AdLimitTable::PolicyNames()) {
                known |= n == v;
                names.emplace_back(n);
            }
            if (!known) return fail("--policy \"" + v + "\" is not one of " + engine::text::Join(names, ", "));
            o.policy = v;
        } else {
            // This branch can only be --format, since the other names in takesValue are handled
            // above. A new flag with a value needs its own branch before this one, or its value
            // would be read as a format.
            if (v == "text") {
                o.format = ReportFormat::Text;
            } else if (v == "csv") {
                o.format = ReportFormat::Csv;
            } else if (v == "json") {
                o.format = ReportFormat::Json;
            } else {
                return fail("--format \"" + v + "\" is not text, csv or json");
            }
        }
    }
    // Tested after the loop so that --start may stand anywhere among the arguments.
    if (!haveStart) return fail("a start date is needed (--start yyyy-MM-dd)");
    return {o, {}};
}

}  // namespace adpolicy
