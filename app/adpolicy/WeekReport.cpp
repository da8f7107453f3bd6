/*
 * Writes a finished week as text, CSV or JSON. All three forms walk the hours in order and take
 * the wording of a refusal from one helper, so a verdict reads the same in each. Placement columns
 * follow kPlacements, and special dates are looked up by day as h / 24. The JSON form first copies
 * the week into record structs whose Fields methods give the keys, then serialises them in one go.
 */
#include "WeekReport.h"

#include <array>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "engine/json/Json.h"

namespace adpolicy {

using namespace ZEM::AdFrame;

namespace {

// Indexed by DayOfWeek, which counts from Sunday as 0.
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A refusal without a gate becomes "never", which keeps it apart from a refusal by a gate that may
// open at another hour.
std::string Cell(const Verdict& v) {
    if (v.allowed) return "yes";
    return v.refusedBy ? std::string(EnumName(*v.refusedBy)) : "never";
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// The conversion expects a valid date; RunAdPolicy has turned down sets with a bad one before a
// week exists.
std::string Date(const SerializableDateTime& d) { return d.ToDateTime().ToString("yyyy-MM-dd HH:mm:ss"); }

// Pads both parts to two digits, so 9 and 5 give "09:05".
std::string HourMinute(const time_h_m& t) { return engine::Format("{0:D2}:{1:D2}", t.hour, t.minute); }

/// One line of a day's table: columns 13 wide, the last one unpadded.
void WriteRow(std::ostream& out, const std::string& first, const std::vector<std::string>& cells) {
    out << first;
    // Each cell but the last is filled up to 13 characters after a gap of two, so columns start 15
    // apart. "result native" is exactly 13 long; a longer cell would not be cut but would push the
    // rest of its line to the right. The last cell is left unpadded to avoid trailing blanks.
    for (size_t i = 0; i < cells.size(); ++i) {
        out << "  ";
        if (i + 1 < cells.size())
            out << std::left << std::setw(13) << cells[i];
        else
            out << cells[i];
    }
    out << "\n";
}

void WriteText(const PolicyWeek& w, std::ostream& out) {
    const AdParam& p = w.param;
    const AdLimitPara& l = p.AdLimitPara;
    out << "adpolicy: what the ad-limit policy of " << p.projectName << " allows, hour by hour\n";
    out << "asset     " << w.assetPath << ", parameter set " << w.index << " of " << w.setCount << "\n";
    out << "build     platform " << engine::ToText(p.platform) << ", " << engine::ToText(p.PackType)
        << ", blocking rule " << engine::ToText(p.AdLimitType) << ", policy " << w.policy << "\n";
    out << "limits    master switch " << OnOff(l.BlackWhiteOpen) << "; limit date " << Date(l.limitTime)
        << "; treasure " << OnOff(l.HasTreasure) << ", treasure date " << Date(l.limitTime_treasure) << "\n";
    out << "          working-time blocking " << OnOff(l.LimitWorkingTimeOpen) << " ("
        << HourMinute(l.limitStrategy.start) << " to " << HourMinute(l.limitStrategy.end)
        << " on working days); location blocking " << OnOff(l.LimitLocationOpen) << " ("
        << engine::ToText(l.LimitLocationType) << ")\n";
    // The line appears when either value is set, and then shows both, an unset one as empty
    // quotes.
    if (!p.JOV_PKG.empty() || !p.Changle.empty())
        out << "          packages \"" << p.JOV_PKG << "\", channels \"" << p.Changle << "\"\n";
    out << "answers   " << (w.answers.empty() ? "none" : engine::text::Join(w.answers, "; ")) << "\n";
    for (const std::string& note : w.notes) out << "note      " << note << "\n";
    out << "Each placement is asked at the first second of every hour; game time starts at 0 and\n"
           "runs on with the clock. Pause and result natives share one answer.\n";

    for (size_t h = 0; h < w.hours.size(); ++h) {
        const HourVerdicts& hour = w.hours[h];
        // A new table starts every 24 entries, which matches the calendar day because the week
        // begins at 00:00 and moves by whole hours. At h = 24 the second day's special date, entry
        // 1, is used.
        if (h % 24 == 0) {
            const int special = w.specialDates[h / 24];
            out << "\n" << hour.at.ToString("yyyy-MM-dd") << " " << kWeekdays[hour.at.DayOfWeek()];
            if (special != 0) out << " (special date " << special << ")";
            std::vector<std::string> names;
            for (Placement placement : kPlacements) names.emplace_back(EnumName(placement));
            out << "\n";
            // The head is padded to five characters, the width of the "HH:mm" that opens the rows
            // below it.
            WriteRow(out, "hour ", names);
        }
        std::vector<std::string> cells;
        for (const Verdict& v : hour.verdicts) cells.push_back(Cell(v));
        WriteRow(out, hour.at.ToString("HH:mm"), cells);
    }
}

// Only the hours are written in this form: the build's settings, the answers, the notes and the
// special dates are left out, so that every line after the first is one hour.
void WriteCsv(const PolicyWeek& w, std::ostream& out) {
    out << "time,weekday";
    for (Placement placement : kPlacements) out << "," << EnumName(placement);
    out << "\n";
    for (const HourVerdicts& hour : w.hours) {
        out << hour.at.ToString("yyyy-MM-dd HH:mm") << "," << kWeekdays[hour.at.DayOfWeek()];
        for (const Verdict& v : hour.verdicts) out << "," << Cell(v);
        out << "\n";
    }
}

// ---- the JSON form, as records ----

struct VerdictRecord {
    bool allowed = false;
    std::optional<std::string> refusedBy;  ///< null when allowed

    // The serialiser passes in a visitor, and the quoted names become the JSON keys. Renaming a
    // member is harmless to readers of the output, while changing a quoted name is not.
    template <class V>
    void Fields(V& v) {
        v("allowed", allowed);
        v("refusedBy", refusedBy);
    }
};

// One hour with its verdicts held as an array but written as separate named keys.
struct HourRecord {
    std::string time;
    std::string weekday;
    int specialDate = 0;
    std::array<VerdictRecord, kPlacements.size()> verdicts;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("weekday", weekday);
        v("specialDate", specialDate);
        // The fixed indices follow the order of kPlacements. If that order changes, these lines
        // must change with it, or verdicts would appear under the wrong names.
        v("banner", verdicts[0]);
        v("otherNative", verdicts[1]);
        v("loopNative", verdicts[2]);
        v("pauseNative", verdicts[3]);
        v("resultNative", verdicts[4]);
        v("treasure", verdicts[5]);
    }
};

// WriteJson fills these members by position, so their order is part of the code. Swapping two of
// the strings would still compile and would put the values under the wrong keys.
struct WeekRecord {
    std::string asset;
    int parameterIndex = 0;
    std::string projectName;
    std::string platform;
    std::string packType;
    std::string blockingRule;
    std::string policy;
    std::string start;
    std::vector<std::string> answers;
    std::vector<std::string> notes;
    std::vector<HourRecord> hours;

    template <class V>
    void Fields(V& v) {
        v("asset", asset);
        v("parameterIndex", parameterIndex);
        v("projectName", projectName);
        v("platform", platform);
        v("packType", packType);
        v("blockingRule", blockingRule);
        v("policy", policy);
        v("start", start);
        v("answers", answers);
        v("notes", notes);
        v("hours", hours);
    }
};

void WriteJson(const PolicyWeek& w, std::ostream& out) {
    // The values stand in the order in which WeekRecord declares its members; the hours start
    // empty and are added below.
    WeekRecord r{w.assetPath,
                 w.index,
                 w.param.projectName,
                 engine::ToText(w.param.platform),
                 engine::ToText(w.param.PackType),
                 engine::ToText(w.param.AdLimitType),
                 w.policy,
                 w.start.ToString("yyyy-MM-dd"),
                 w.answers,
                 w.notes,
                 {}};
    for (size_t h = 0; h < w.hours.size(); ++h) {
        const HourVerdicts& hour = w.hours[h];
        // The reference is used only within this pass, since the next emplace_back may move the
        // records.
        HourRecord& rec = r.hours.emplace_back();
        rec.time = hour.at.ToString("yyyy-MM-dd HH:mm");
        rec.weekday = kWeekdays[hour.at.DayOfWeek()];
        // The special date is repeated in each of a day's 24 records, so an hour can be read
        // without its neighbours: entries 24 to 47 all take day 1.
        rec.specialDate = w.specialDates[h / 24];
        for (size_t p = 0; p < kPlacements.size(); ++p) {
            const Verdict& v = hour.verdicts[p];
            rec.verdicts[p].allowed = v.allowed;
            // Left empty for an allowed placement, which gives null in the output. A refusal
            // always gets a text, "never" when no gate was noted.
            if (!v.allowed) rec.verdicts[p].refusedBy = Cell(v);
        }
    }
    out << engine::json::ToJson(r, true) << "\n";
}

}  // namespace

// The form decides only how the week is written; the verdicts were settled before this call.
void WriteWeek(const PolicyWeek& week, ReportFormat format, std::ostream& out) {
    switch (format) {
        case ReportFormat::Text:
            WriteText(week, out);
            break;
        case ReportFormat::Csv:
            WriteCsv(week, out);
            break;
        case ReportFormat::Json:
            WriteJson(week, out);
            break;
    }
}

}  // namespace adpolicy
