/*
 * Builds the switch request's address by joining the configured server with the fixed path and
 * appending the encoded query values.
 */
#include "framework/adlimit/RemoteSwitchEndpoint.h"

#include "engine/net/ServerAddresses.h"
#include "framework/adlimit/QueryValue.h"

namespace ZEM::AdFrame {

std::string RemoteSwitchEndpoint::Url(std::string_view package, std::string_view channel) {
    using engine::net::ServerAddresses;
    std::string url = ServerAddresses::Join(ServerAddresses::Current().remoteSwitch, kPath);
    // Returning before the query is added keeps the result empty for the caller.
    if (url.empty()) return url;
    url += "?pkm=";
    url += EscapeQueryValue(package);
    url += "&canshu=";
    url += EscapeQueryValue(channel);
    url += "&url=new&yys=yd";
    return url;
}

}  // namespace ZEM::AdFrame
