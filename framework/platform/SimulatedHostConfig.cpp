/*
 * Fills a SimulatedHostConfig from comma-separated key=value text or from a JSON object; the text
 * form can pull in the JSON form through its scenario key. Values are checked and written to out
 * one by one, and reading stops at the first error, so out may be partly changed after a false
 * return. A later value replaces an earlier one, except for sends, which accumulate. Failer stores
 * the reason and yields the false that the readers pass up.
 */
#include "framework/platform/SimulatedHostConfig.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "engine/base/Strings.h"
#include "engine/minigame/HostValue.h"
#include "framework/platform/AndroidBridgeProtocol.h"

namespace ZEM {

using engine::minigame::HostValue;
using Protocol = AdFrame::AndroidBridgeProtocol;

namespace {

// The event names of both forms. The error messages and kKeys spell them out separately, so a new
// event must be added there as well.
constexpr std::pair<std::string_view, int> kEvents[] = {
    {"adinit", Protocol::EVENT_INITAD},
    {"gamecenter", Protocol::EVENT_INITGAMECENTER},
    {"video", Protocol::EVENT_ADVIDEO},
    {"login", Protocol::EVENT_LOGIN},
};

// The match is exact and case-sensitive: "login" is found, "Login" is not.
std::optional<int> EventByName(std::string_view name) {
    for (auto [n, event] : kEvents)
        if (n == name) return event;
    return std::nullopt;
}

// Only text for the unknown-key messages; listing a key here does not make Parse accept it.
constexpr const char* kKeys =
    "channel, server, company, qq, result, delay, adinit, gamecenter, video, login, <event>.failfirst, "
    "<event>.times, <event>.delay, send, scenario";

/// Reads the errors of one source into `error` and says false.
struct Failer {
    // The caller's string, not owned. It may be null, and then only the returned false tells of
    // the failure.
    std::string* error;
    bool operator()(const std::string& why) const {
        if (error) *error = why;
        return false;
    }
};

// Both bounds are included.
bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

// ---- the text form ----

bool ApplyEventKey(int event, std::string_view field, int number, SimulatedHostConfig& out, const Failer& fail,
                   const std::string& key) {
    // A bare event name sets the answer's code: "login=1" arrives with an empty field and stores 1
    // for EVENT_LOGIN. Any integer is accepted, negative ones too, while the other fields have a
    // lower bound of 0.
    if (field.empty()) {
        out.resultByEvent[event] = number;
    } else if (field == "failfirst") {
        if (number < 0) return fail("'" + key + "' must be 0 or more");
        out.failFirstByEvent[event] = number;
    } else if (field == "times") {
        // 0 is a legal count and means that the event is never answered; the upper bound is shared
        // with the JSON form.
        if (!InRange(number, 0, SimulatedHostConfig::kMaxTimes))
            return fail("'" + key + "' must be 0 to " + std::to_string(SimulatedHostConfig::kMaxTimes));
        out.timesByEvent[event] = number;
    } else if (field == "delay") {
        if (number < 0) return fail("'" + key + "' must be 0 or more frames");
        out.delayByEvent[event] = number;
    } else {
        return fail("unknown key '" + key + "' (" + kKeys + ")");
    }
    return true;
}

/// "login:1@300": the answer of an event with a code once a frame has ended.
bool ParseSend(const std::string& value, SimulatedHostConfig& out, const Failer& fail) {
    // In "login:1@300" the colon is at 5 and the at sign at 7, so the pieces are "login", "1" and
    // "300".
    auto colon = value.find(':');
    auto at = value.find('@');
    const std::string form = "'send' needs EVENT:CODE@FRAME (e.g. login:1@300), got '" + value + "'";
    // The order test turns away "login@300:1" and also keeps the unsigned length at - colon - 1
    // below from wrapping round.
    if (colon == std::string::npos || at == std::string::npos || at < colon) return fail(form);
    auto event = EventByName(value.substr(0, colon));
    auto code = engine::text::TryParseInt(value.substr(colon + 1, at - colon - 1));
    auto frame = engine::text::TryParseInt(value.substr(at + 1));
    // Frames count from 1, so "login:1@0" is refused; the code may be any integer.
    if (!event || !code || !frame || *frame < 1) return fail(form);
    // The empty last member is the raw text, which this form cannot express; a message with its
    // own text needs the JSON form.
    out.unsolicited.push_back({*frame, *event, *code, std::nullopt});
    return true;
}

// ---- the JSON form ----

bool ReadInt(const HostValue& v, const std::string& where, int lo, int hi, int& out, const Failer& fail) {
    // The bounds are ints and are tested before the cast, so the narrowing loses nothing. On
    // failure out keeps its value, which lets callers pass a config member directly.
    auto number = v.AsInt();
    if (!number || *number < lo || *number > hi)
        return fail("'" + where + "' should be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    out = static_cast<int>(*number);
    return true;
}

bool ReadString(const HostValue& v, const std::string& where, std::string& out, const Failer& fail) {
    auto text = v.AsString();
    if (!text) return fail("'" + where + "' should be a string");
    out = *text;
    return true;
}

// {"login": {"result": 0, "delay": 30}} stores code 0 and a delay of 30 frames for login. Settings
// that the object does not mention stay as they were.
bool ReadEvents(const HostValue& events, SimulatedHostConfig& out, const Failer& fail) {
    if (!events.IsObject()) return fail("'events' should be an object of event names");
    for (const std::string& name : events.PropertyNames()) {
        auto event = EventByName(name);
        if (!event) return fail("'events' has the unknown event '" + name + "' (adinit, gamecenter, video, login)");
        // The name came from PropertyNames, so the property exists and the dereference needs no
        // test; the same holds for the fields below.
        HostValue script = *events.Property(name);
        if (!script.IsObject()) return fail("'events." + name + "' should be an object");
        for (const std::string& field : script.PropertyNames()) {
            HostValue v = *script.Property(field);
            std::string where = "events." + name + "." + field;
            int number = 0;
            // Same settings and limits as ApplyEventKey, but the code has a name of its own here
            // and failFirst is written with a capital F, unlike failfirst in the text form.
            if (field == "result") {
                if (!ReadInt(v, where, INT_MIN, INT_MAX, number, fail)) return false;
                out.resultByEvent[*event] = number;
            } else if (field == "failFirst") {
                if (!ReadInt(v, where, 0, INT_MAX, number, fail)) return false;
                out.failFirstByEvent[*event] = number;
            } else if (field == "times") {
                if (!ReadInt(v, where, 0, SimulatedHostConfig::kMaxTimes, number, fail)) return false;
                out.timesByEvent[*event] = number;
            } else if (field == "delay") {
                if (!ReadInt(v, where, 0, INT_MAX, number, fail)) return false;
                out.delayByEvent[*event] = number;
            } else {
                return fail("unknown member '" + where + "' (result, failFirst, times, delay)");
            }
        }
    }
    return true;
}

bool ReadSend(const HostValue& list, SimulatedHostConfig& out, const Failer& fail) {
    if (!list.IsArray()) return fail("'send' should be an array");
    for (size_t i = 0; i < list.Size(); ++i) {
        HostValue item = list.At(i);
        std::string where = "send[" + std::to_string(i) + "]";
        if (!item.IsObject()) return fail("'" + where + "' should be an object");
        // Fresh for each item, so nothing carries over from the previous one; a result that is not
        // given keeps the struct's default.
        SimulatedHostConfig::Unsolicited message;
        // The numbers alone cannot tell whether they were set, so these flags do. The text is
        // optional and needs no flag.
        bool hasFrame = false, hasEvent = false;
        for (const std::string& field : item.PropertyNames()) {
            HostValue v = *item.Property(field);
            int number = 0;
            if (field == "afterFrame") {
                if (!ReadInt(v, where + ".afterFrame", 1, INT_MAX, number, fail)) return false;
                message.afterFrame = number;
                hasFrame = true;
            } else if (field == "event") {
                std::string name;
                if (!ReadString(v, where + ".event", name, fail)) return false;
                auto event = EventByName(name);
                if (!event)
                    return fail("'" + where + ".event' is not an event name (adinit, gamecenter, video, login)");
                message.event = *event;
                hasEvent = true;
            } else if (field == "result") {
                if (!ReadInt(v, where + ".result", INT_MIN, INT_MAX, message.result, fail)) return false;
            } else if (field == "text") {
                std::string text;
                if (!ReadString(v, where + ".text", text, fail)) return false;
                message.text = text;
            } else {
                return fail("unknown member '" + where + "." + field + "' (afterFrame, event, result, text)");
            }
        }
        if (!hasFrame) return fail("'" + where + "' needs 'afterFrame'");
        // Equal flags mean that both or neither were given: event with text compares true with
        // true, an item with neither false with false, and both fail.
        if (hasEvent == message.text.has_value()) return fail("'" + where + "' needs either 'event' or 'text'");
        // Appended as soon as the item is valid, so earlier items stay in out when a later one
        // fails.
        out.unsolicited.push_back(std::move(message));
    }
    return true;
}

}  // namespace

bool SimulatedHostConfig::Parse(std::string_view text, SimulatedHostConfig& out, std::string* error) {
    Failer fail{error};
    // No text is a valid configuration: out keeps the values it came with.
    if (text.empty()) return true;
    // The split comes before any key is looked at, so a value cannot hold a comma: "company=A,B"
    // fails at "B" for want of an equals sign. The JSON form has no such limit.
    for (const std::string& item : engine::text::Split(text, ',')) {
        // Only the first equals sign separates, so "company=a=b" gives the value "a=b".
        auto eq = item.find('=');
        if (eq == std::string::npos) return fail("expected key=value, got '" + item + "'");
        std::string key = engine::text::Trim(item.substr(0, eq));
        std::string value = engine::text::Trim(item.substr(eq + 1));
        if (key == "server") {
            out.serverType = value;
        } else if (key == "company") {
            out.company = value;
        } else if (key == "qq") {
            out.qq = value;
        } else if (key == "send") {
            if (!ParseSend(value, out, fail)) return false;
        } else if (key == "scenario") {
            // The file is applied at its place in the list: "scenario=f.json,login=0" overrides
            // the file's login code, while the reverse order lets the file win. Its error is
            // collected apart so that the path can be put in front.
            std::string why;
            if (!LoadFile(value, out, &why)) return fail("scenario " + value + ": " + why);
        } else {
            // Without a dot, find gives npos and substr takes the whole key, so "login" and
            // "login.times" both lead to the login event.
            auto dot = key.find('.');
            auto event = EventByName(key.substr(0, dot));
            const bool known = event || key == "channel" || key == "delay" || key == "result";
            // Tested before the number is parsed, so a misspelt key is reported as unknown and not
            // as having a bad value.
            if (!known) return fail("unknown key '" + key + "' (" + kKeys + ")");
            auto number = engine::text::TryParseInt(value);
            if (!number) return fail("'" + key + "' needs a whole number, got '" + value + "'");
            if (event) {
                // The npos case needs its own branch: npos + 1 wraps to 0, and "login" would then
                // yield itself as the field instead of an empty one. The view points into key,
                // which outlives the call below.
                std::string_view field =
                    dot == std::string::npos ? std::string_view() : std::string_view(key).substr(dot + 1);
                if (!ApplyEventKey(*event, field, *number, out, fail, key)) return false;
            } else if (key == "channel") {
                out.channel = *number;
            } else if (key == "delay") {
                if (*number < 0) return fail("'delay' must be 0 or more frames");
                out.answerDelayFrames = *number;
            } else {
                out.defaultResult = *number;
            }
        }
    }
    return true;
}

// Takes the same settings as the text form, plus info, which has no key there. Members absent from
// the document leave out unchanged, so a scenario can be laid over values set earlier.
bool SimulatedHostConfig::ReadJson(std::string_view json, SimulatedHostConfig& out, std::string* error) {
    Failer fail{error};
    std::string why;
    auto doc = HostValue::Parse(json, &why);
    if (!doc) return fail(why);
    if (!doc->IsObject()) return fail("a scenario is a JSON object");
    for (const std::string& name : doc->PropertyNames()) {
        HostValue v = *doc->Property(name);
        bool ok = true;
        if (name == "channel") {
            ok = ReadInt(v, name, INT_MIN, INT_MAX, out.channel, fail);
        } else if (name == "server") {
            ok = ReadString(v, name, out.serverType, fail);
        } else if (name == "company") {
            ok = ReadString(v, name, out.company, fail);
        } else if (name == "qq") {
            ok = ReadString(v, name, out.qq, fail);
        } else if (name == "info") {
            // Read into a local first, so a value of the wrong type leaves rawInfo untouched.
            std::string info;
            ok = ReadString(v, name, info, fail);
            if (ok) out.rawInfo = info;
        } else if (name == "result") {
            ok = ReadInt(v, name, INT_MIN, INT_MAX, out.defaultResult, fail);
        } else if (name == "delay") {
            ok = ReadInt(v, name, 0, INT_MAX, out.answerDelayFrames, fail);
        } else if (name == "events") {
            ok = ReadEvents(v, out, fail);
        } else if (name == "send") {
            ok = ReadSend(v, out, fail);
        } else {
            // An unknown member is an error rather than skipped, so a misspelt name cannot quietly
            // run with the default.
            return fail("unknown member '" + name +
                        "' (channel, server, company, qq, info, result, delay, events, send)");
        }
        if (!ok) return false;
    }
    return true;
}

bool SimulatedHostConfig::LoadFile(const std::string& path, SimulatedHostConfig& out, std::string* error) {
    // Binary mode passes the bytes on without newline translation. A relative path is resolved
    // against the process's working directory.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The path is left out because Parse adds it: the player of the command line reads
        // "scenario f.json: cannot be read".
        if (error) *error = "cannot be read";
        return false;
    }
    // The whole file is held in memory before parsing; an empty file becomes empty text, and
    // ReadJson decides on it.
    std::stringstream text;
    text << in.rdbuf();
    return ReadJson(text.str(), out, error);
}

}  // namespace ZEM
