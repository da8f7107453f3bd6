#pragma once
// What the simulated Android host of this game reports and answers (BridgeAnswerRule): its
// platform information, the result code of each answered event, delays, and the scenarios a
// tester runs: fail the first N answers of an event then succeed, answer a request twice,
// late or never, and send answers nobody asked for. Read from the --android-sim text, from a
// JSON scenario file, or both (the text's "scenario=PATH" reads a file at that point; later
// keys override it).
//
// Text form, comma-separated key=value pairs in any order (event names: adinit, gamecenter,
// video, login):
//   channel=N        mChannel the host reports (3 Huawei, 5 Xiaomi, ...; 0 none)
//   server=S  company=S  qq=S   the other platform information members
//   result=C         result code of every answer without its own (default 1)
//   delay=F          frames before every answer without its own delay (default 0)
//   E=C              result code of that event's answers (login=0 fails every login)
//   E.failfirst=N    the first N answers of that event carry 0, the later ones its code
//   E.times=N        answers per request: 0 never, 1 once (default), 2 twice, ... up to 10
//   E.delay=F        frames before that event's answers (answer late)
//   send=E:C@F       unasked: an answer of event E with code C once frame F has ended
//   scenario=PATH    a JSON scenario file (ReadJson)

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEM {

struct SimulatedHostConfig {
    std::string serverType = "public_server";  ///< mServertype
    int channel = 0;                           ///< mChannel
    std::string company;                       ///< mCompany
    std::string qq;                            ///< mQQ
    /// When set, getInfo answers this text verbatim instead (to simulate a broken host).
    std::optional<std::string> rawInfo;
    int defaultResult = 1;             ///< result code for events without their own
    std::map<int, int> resultByEvent;  ///< event number (1, 2, 5, 7) -> result code
    int answerDelayFrames = 0;         ///< 0: delivered when the current frame ends; k: k frames later

    std::map<int, int> failFirstByEvent;  ///< event -> how many of its first answers carry 0
    std::map<int, int> timesByEvent;      ///< event -> answers per request (default 1; 0 never)
    std::map<int, int> delayByEvent;      ///< event -> frames, instead of answerDelayFrames

    /// A message the host sends unasked once frame `afterFrame` (1 = the first) has ended:
    /// `text` verbatim, or else the answer of `event` with `result`.
    struct Unsolicited {
        int64_t afterFrame = 1;
        int event = 0;
        int result = 1;
        std::optional<std::string> text;
    };
    std::vector<Unsolicited> unsolicited;

    static constexpr int kMaxTimes = 10;

    /// Applies the text form to `out`; false with `error` on an unknown key, a bad number or
    /// an unreadable scenario file (`out` may then be partly changed).
    static bool Parse(std::string_view text, SimulatedHostConfig& out, std::string* error);
    /// Applies a JSON scenario to `out`:
    ///   {"channel": 3, "server": "public_server", "company": "", "qq": "", "info": "<raw getInfo text>",
    ///    "result": 1, "delay": 0,
    ///    "events": {"login": {"result": 1, "failFirst": 2, "times": 1, "delay": 0}},
    ///    "send": [{"afterFrame": 30, "event": "login", "result": 1}, {"afterFrame": 40, "text": "{...}"}]}
    /// Every member is optional; an unknown member or one of the wrong type is an error.
    static bool ReadJson(std::string_view json, SimulatedHostConfig& out, std::string* error);
    /// ReadJson on the file at `path`.
    static bool LoadFile(const std::string& path, SimulatedHostConfig& out, std::string* error);
};

}  // namespace ZEM
