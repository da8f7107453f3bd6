#pragma once
// The base addresses (scheme, host, optional port and path prefix) of every server the game
// talks to, read from the data asset "ServerAddresses" (content/data/ServerAddresses.json).
// Each one can be replaced by an environment variable, so a test or a staging build points
// it elsewhere without touching content:
//
//   ipLocation       ZEM_IP_LOCATION_URL        IP-location service ("/getIp")
//   remoteSwitch     ZEM_REMOTE_SWITCH_URL      remote ad switches ("/api/index/params")
//   telemetry        ZEM_TELEMETRY_URL          behaviour telemetry ("/api/index/...")
//   templateMessage  ZEM_TEMPLATE_MESSAGE_URL   template-message server (POST)
//
// An address that is not http:// or https:// is refused with an error and reads as empty;
// a request to an empty address fails as a connection error.

#include <string>
#include <string_view>

namespace engine::net {

struct ServerAddresses {
    std::string ipLocation;
    std::string remoteSwitch;
    std::string telemetry;
    std::string templateMessage;

    template <class V>
    void Fields(V& v) {
        v("ipLocation", ipLocation);
        v("remoteSwitch", remoteSwitch);
        v("telemetry", telemetry);
        v("templateMessage", templateMessage);
    }

    /// The addresses in force: the asset with the environment's overrides, read on first use
    /// and kept for the process (ProcessState::ResetAll reads them again). Main thread only.
    static const ServerAddresses& Current();
    /// `base` + `path`, with exactly one '/' between them; empty when `base` is empty.
    static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace engine::net
