// The host interface: messages from host to game between frames, and the simulated host.
#include <gtest/gtest.h>

#include "engine/android/SimulatedHost.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::android;

namespace {

class Receiver : public Component {
public:
    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("OnMessageFromPlatform2Unity", &Receiver::OnMessageFromPlatform2Unity);
    }
    void OnMessageFromPlatform2Unity(std::string s) { got.push_back({s, Time::FrameCount()}); }
    std::vector<std::pair<std::string, int64_t>> got;
};

class AndroidHostTest : public testing_support::EngineFixture {
protected:
    AndroidHostTest() {
        engine->AddModule<AndroidHostModule>();
        receiver = &SceneObject::Create(SimulatedHost::kReceiver).AddComponent<Receiver>();
    }
    std::shared_ptr<SimulatedHost> Install(SimulatedHostConfig config) {
        auto host = std::make_shared<SimulatedHost>(std::move(config));
        AndroidHost::Install(host);
        return host;
    }
    Receiver* receiver;
};

}  // namespace

TEST_F(AndroidHostTest, NoHostOnTheDesktop) {
    EXPECT_EQ(AndroidHost::CurrentActivity(), nullptr);
    EXPECT_FALSE(Application::IsAndroid());
}

TEST_F(AndroidHostTest, AnswersArriveBetweenFramesWithTheConfiguredCodeAndDelay) {
    SimulatedHostConfig config;
    config.channel = 3;
    config.resultByEvent[7] = 0;
    config.answerDelayFrames = 2;
    auto host = Install(config);
    EXPECT_TRUE(Application::IsAndroid());
    Step();  // frame 1
    host->SendUnityMessageToPlatform(307, std::string("Platform Login"));
    host->SendUnityMessageToPlatform(3, std::string("BannerId"));  // one-way
    EXPECT_TRUE(receiver->got.empty()) << "never inside the call";
    Step(2);
    EXPECT_TRUE(receiver->got.empty());
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].first, R"({"iMsgId":307,"iPararm1":0})");
    EXPECT_EQ(host->ReceivedIds(), (std::vector<int>{307, 3}));
    EXPECT_EQ(host->Received()[0].payload, "Platform Login");
    EXPECT_EQ(host->getInfo(), R"({"mServertype":"public_server","mChannel":3,"mCompany":"","mQQ":""})");
}

TEST_F(AndroidHostTest, ImmediateAnswerIsDeliveredAtTheEndOfTheSameFrame) {
    auto host = Install({});
    host->SendUnityMessageToPlatform(1, std::nullopt);
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].second, 1);
    EXPECT_EQ(receiver->got[0].first, R"({"iMsgId":1,"iPararm1":1})");
}

TEST_F(AndroidHostTest, MessageForAMissingObjectIsLoggedAndDropped) {
    AndroidHost::SendToGame("Nobody", "Hear", "x");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody.Hear dropped"));
    EXPECT_EQ(AndroidHost::PendingCount(), 0u);
}

TEST_F(AndroidHostTest, VibratorServiceRecordsDurations) {
    auto host = Install({});
    EXPECT_EQ(host->getSystemService("camera"), nullptr);
    host->getSystemService("vibrator")->vibrate(int64_t{40});
    EXPECT_EQ(host->Vibrations(), (std::vector<int64_t>{40}));
}

TEST(SimulatedHostConfigTest, CommandLineFormAndItsErrors) {
    SimulatedHostConfig c;
    std::string error;
    ASSERT_TRUE(SimulatedHostConfig::Parse("channel=3,login=0,delay=5,server=dev_server", c, &error)) << error;
    EXPECT_EQ(c.channel, 3);
    EXPECT_EQ(c.resultByEvent.at(7), 0);
    EXPECT_EQ(c.answerDelayFrames, 5);
    EXPECT_EQ(c.serverType, "dev_server");
    EXPECT_FALSE(SimulatedHostConfig::Parse("colour=3", c, &error));
    EXPECT_NE(error.find("unknown key 'colour'"), std::string::npos);
    EXPECT_FALSE(SimulatedHostConfig::Parse("channel=x", c, &error));
    EXPECT_FALSE(SimulatedHostConfig::Parse("delay=-1", c, &error));
    EXPECT_FALSE(SimulatedHostConfig::Parse("channel", c, &error));
}
