// Server base addresses: the shipped asset, environment overrides, refused schemes, joins.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/ProcessState.h"
#include "engine/net/ServerAddresses.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::net::ServerAddresses;

// The environment belongs to the whole process, so the destructor clears the overrides to keep one
// test's values from reaching the next.
class ServerAddressesTest : public testing_support::EngineFixture {
protected:
    ~ServerAddressesTest() override {
        for (const char* v : kVariables) unsetenv(v);
    }
    static constexpr const char* kVariables[] = {"ZEM_IP_LOCATION_URL", "ZEM_REMOTE_SWITCH_URL", "ZEM_TELEMETRY_URL",
                                                 "ZEM_TEMPLATE_MESSAGE_URL"};
};

TEST_F(ServerAddressesTest, AssetGivesEveryServerAndEnvironmentOverridesEach) {
    for (const char* v : kVariables) unsetenv(v);
    const ServerAddresses& shipped = ServerAddresses::Current();
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(shipped.ipLocation.rfind("https://", 0), 0u) << shipped.ipLocation;
    EXPECT_EQ(shipped.remoteSwitch.rfind("https://", 0), 0u) << shipped.remoteSwitch;
    EXPECT_EQ(shipped.telemetry.rfind("https://", 0), 0u) << shipped.telemetry;
    EXPECT_EQ(shipped.templateMessage, "") << "no template-message server is configured";

    setenv("ZEM_IP_LOCATION_URL", "http://127.0.0.1:8080", 1);
    // The blanks around the address are trimmed but its trailing slash stays, as the expected
    // value below shows.
    setenv("ZEM_REMOTE_SWITCH_URL", " http://127.0.0.1:8081/ ", 1);
    // A refused override does not fall back to the shipped address: the entry becomes empty and
    // the error log names the variable.
    setenv("ZEM_TELEMETRY_URL", "file:///etc/passwd", 1);
    setenv("ZEM_TEMPLATE_MESSAGE_URL", "https://127.0.0.1:8443/msg", 1);
    // All four variables are set by now, yet the shipped value is still returned. Overrides count
    // only when the addresses are read again after ResetAll.
    EXPECT_EQ(ServerAddresses::Current().ipLocation, shipped.ipLocation) << "read once per process";
    engine::ProcessState::ResetAll();
    const ServerAddresses& a = ServerAddresses::Current();
    EXPECT_EQ(a.ipLocation, "http://127.0.0.1:8080");
    EXPECT_EQ(a.remoteSwitch, "http://127.0.0.1:8081/");
    EXPECT_EQ(a.telemetry, "") << "a scheme other than http(s) is refused";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ZEM_TELEMETRY_URL"));
    EXPECT_EQ(a.templateMessage, "https://127.0.0.1:8443/msg");
}

TEST_F(ServerAddressesTest, JoinPutsOneSlashBetweenBaseAndPath) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"http://h:1", "/getIp", "http://h:1/getIp"},
        {"http://h:1/", "/getIp", "http://h:1/getIp"},
        {"http://h:1/api", "index/?pkg=a", "http://h:1/api/index/?pkg=a"},
        {"", "/getIp", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerAddresses::Join(c.base, c.path), c.url) << c.base << " " << c.path;
}

}  // namespace
