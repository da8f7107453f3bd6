#pragma once
// An Android host that runs inside the process and answers like a real one: it reports a
// configurable platform information, answers every request that expects an answer
// (advertising initialisation 1, game-centre initialisation 2, rewarded video 5, login 7,
// each as 100·channel + event) with a configurable result code, at once or after a number of
// frames, and records every message it received. The answer is the JSON object
// {"iMsgId":<request id>,"iPararm1":<code>} sent to "UnityGameObject4Platform" /
// "OnMessageFromPlatform2Unity".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/AndroidHost.h"

namespace engine::android {

struct SimulatedHostConfig {
    std::string serverType = "public_server";  ///< mServertype
    int channel = 0;                            ///< mChannel
    std::string company = "";                   ///< mCompany
    std::string qq = "";                        ///< mQQ
    /// When set, getInfo answers this text verbatim instead (to simulate a broken host).
    std::optional<std::string> rawInfo;
    int defaultResult = 1;                      ///< result code for events without their own
    std::map<int, int> resultByEvent;           ///< event number (1, 2, 5, 7) -> result code
    int answerDelayFrames = 0;                  ///< 0: delivered when the current frame ends; k: k frames later

    /// Reads "channel=3,login=0,adinit=1,gamecenter=1,video=1,delay=2,server=dev_server" (any
    /// subset, in any order); false with `error` on an unknown key or a bad number.
    static bool Parse(std::string_view text, SimulatedHostConfig& out, std::string* error);
};

/// One message the host received.
struct ReceivedMessage {
    int id;
    std::optional<std::string> payload;
};

class SimulatedHost final : public HostActivity {
public:
    static constexpr const char* kReceiver = "UnityGameObject4Platform";
    static constexpr const char* kReceiverMethod = "OnMessageFromPlatform2Unity";

    explicit SimulatedHost(SimulatedHostConfig config = {});

    std::string getInfo() override;
    void SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) override;
    std::shared_ptr<HostVibrator> getSystemService(std::string_view name) override;

    SimulatedHostConfig& Config() { return config_; }
    const std::vector<ReceivedMessage>& Received() const { return received_; }
    /// Ids of the received messages, in order.
    std::vector<int> ReceivedIds() const;
    const std::vector<int64_t>& Vibrations() const { return vibrations_; }
    /// Sends an answer as the host would (also for requests never made, to test the game).
    void Answer(std::string payload);

    /// Called after every frame by the module: releases answers whose delay has passed.
    void FrameEnded();

private:
    struct Delayed {
        int framesLeft;
        std::string payload;
    };
    class Vibrator;

    SimulatedHostConfig config_;
    std::vector<ReceivedMessage> received_;
    std::vector<Delayed> delayed_;
    std::vector<int64_t> vibrations_;
};

}  // namespace engine::android
