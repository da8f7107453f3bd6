#pragma once
// The remote-switch server's one endpoint: a GET of "/api/index/params" on the server-address
// asset's `remoteSwitch` (ZEM_REMOTE_SWITCH_URL overrides it) with the query keys, in this
// order, pkm (package name), canshu (channel value), url = "new" and yys = "yd". No body and
// no headers of the game's own.

#include <string>
#include <string_view>

namespace ZEM::AdFrame {

struct RemoteSwitchEndpoint {
    static constexpr std::string_view kPath = "/api/index/params";

    /// The request address for one package and channel, both percent-encoded; empty when no
    /// remote-switch server is configured (such a request fails as a connection error).
    static std::string Url(std::string_view package, std::string_view channel);
};

}  // namespace ZEM::AdFrame
