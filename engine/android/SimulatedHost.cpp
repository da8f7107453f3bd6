#include "engine/android/SimulatedHost.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/json/Json.h"

namespace engine::android {

namespace {

// What the host reports and what it answers, as the JSON objects of the bridge protocol.
struct InfoRecord {
    std::string mServertype;
    int mChannel = 0;
    std::string mCompany;
    std::string mQQ;
    template <class V>
    void Fields(V& v) {
        v("mServertype", mServertype);
        v("mChannel", mChannel);
        v("mCompany", mCompany);
        v("mQQ", mQQ);
    }
};

struct AnswerRecord {
    int iMsgId = 0;
    int iPararm1 = 0;
    template <class V>
    void Fields(V& v) {
        v("iMsgId", iMsgId);
        v("iPararm1", iPararm1);
    }
};

// Events the host answers; the others are one-way.
bool ExpectsAnswer(int event) { return event == 1 || event == 2 || event == 5 || event == 7; }

}  // namespace

bool SimulatedHostConfig::Parse(std::string_view text, SimulatedHostConfig& out, std::string* error) {
    static const std::map<std::string, int, std::less<>> kEvents = {
        {"adinit", 1}, {"gamecenter", 2}, {"video", 5}, {"login", 7}};
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (text.empty()) return true;
    for (const std::string& item : text::Split(text, ',')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) return fail("expected key=value, got '" + item + "'");
        std::string key = text::Trim(item.substr(0, eq));
        std::string value = text::Trim(item.substr(eq + 1));
        if (key == "server") {
            out.serverType = value;
            continue;
        }
        if (key == "company") {
            out.company = value;
            continue;
        }
        auto number = text::TryParseInt(value);
        if (!number) return fail("'" + key + "' needs a whole number, got '" + value + "'");
        if (key == "channel") {
            out.channel = *number;
        } else if (key == "delay") {
            if (*number < 0) return fail("'delay' must be 0 or more frames");
            out.answerDelayFrames = *number;
        } else if (key == "result") {
            out.defaultResult = *number;
        } else if (auto it = kEvents.find(key); it != kEvents.end()) {
            out.resultByEvent[it->second] = *number;
        } else {
            return fail("unknown key '" + key + "' (channel, server, company, delay, result, adinit, gamecenter, video, login)");
        }
    }
    return true;
}

class SimulatedHost::Vibrator final : public HostVibrator {
public:
    explicit Vibrator(SimulatedHost& host) : host_(host) {}
    void vibrate(int64_t ms) override { host_.vibrations_.push_back(ms); }
    void vibrate(const std::vector<int64_t>& pattern, int) override {
        for (int64_t ms : pattern) host_.vibrations_.push_back(ms);
    }

private:
    SimulatedHost& host_;
};

SimulatedHost::SimulatedHost(SimulatedHostConfig config) : config_(std::move(config)) {}

std::string SimulatedHost::getInfo() {
    if (config_.rawInfo) return *config_.rawInfo;
    return json::ToJson(InfoRecord{config_.serverType, config_.channel, config_.company, config_.qq});
}

void SimulatedHost::SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) {
    received_.push_back({iMsgId, strJson});
    int event = iMsgId % 100;
    if (!ExpectsAnswer(event)) return;
    auto it = config_.resultByEvent.find(event);
    int code = it == config_.resultByEvent.end() ? config_.defaultResult : it->second;
    std::string answer = json::ToJson(AnswerRecord{iMsgId, code});
    if (config_.answerDelayFrames == 0)
        Answer(std::move(answer));
    else
        delayed_.push_back({config_.answerDelayFrames, std::move(answer)});
}

std::shared_ptr<HostVibrator> SimulatedHost::getSystemService(std::string_view name) {
    if (name == "vibrator") return std::make_shared<Vibrator>(*this);
    return nullptr;
}

std::vector<int> SimulatedHost::ReceivedIds() const {
    std::vector<int> ids;
    for (const auto& m : received_) ids.push_back(m.id);
    return ids;
}

void SimulatedHost::Answer(std::string payload) { AndroidHost::SendToGame(kReceiver, kReceiverMethod, std::move(payload)); }

void SimulatedHost::FrameEnded() {
    std::vector<Delayed> keep;
    for (auto& d : delayed_) {
        if (--d.framesLeft < 0)
            Answer(std::move(d.payload));
        else
            keep.push_back(std::move(d));
    }
    delayed_.swap(keep);
}

}  // namespace engine::android
