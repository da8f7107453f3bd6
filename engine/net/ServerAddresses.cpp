/*
 * Loads the server addresses once and serves them from a process-wide cache. The first Current()
 * reads the data asset, lets environment variables replace single addresses, refuses those without
 * a web scheme and stores the result; later calls return that same object. Resetting the cache
 * destroys it, so a reference from Current() must not be kept across a reset.
 */
#include "engine/net/ServerAddresses.h"

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Strings.h"
#include "engine/json/DataAsset.h"

namespace engine::net {

namespace {

std::optional<ServerAddresses>& Cached() {
    static std::optional<ServerAddresses> cached;
    return cached;
}

const ProcessStateReset kReset{"ServerAddresses", [] { Cached().reset(); }};

void Apply(std::string& field, const char* what, const char* variable) {
    if (const char* value = std::getenv(variable)) field = text::Trim(value);
    // An address left empty is not an error; it returns before the scheme check and logs nothing.
    if (field.empty()) return;
    if (!text::StartsWith(field, "http://") && !text::StartsWith(field, "https://")) {
        Log::Error(std::string("The ") + what + " server address \"" + field +
                   "\" is not an http:// or https:// address; requests to it will fail (" + variable + ")");
        field.clear();
    }
}

}  // namespace

const ServerAddresses& ServerAddresses::Current() {
    if (!Cached()) {
        ServerAddresses a;
        if (auto asset = DataAssets::Load<ServerAddresses>("ServerAddresses"))
            a = *asset;
        else
            Log::Error("The data asset ServerAddresses was not found; only environment overrides apply");
        Apply(a.ipLocation, "IP-location", "ZEM_IP_LOCATION_URL");
        Apply(a.remoteSwitch, "remote-switch", "ZEM_REMOTE_SWITCH_URL");
        Apply(a.telemetry, "telemetry", "ZEM_TELEMETRY_URL");
        Apply(a.templateMessage, "template-message", "ZEM_TEMPLATE_MESSAGE_URL");
        Cached() = std::move(a);
    }
    return *Cached();
}

std::string ServerAddresses::Join(std::string_view base, std::string_view path) {
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    if (path.empty()) return std::string(base);
    if (path.front() == '/') return std::string(base) + std::string(path);
    return std::string(base) + "/" + std::string(path);
}

}  // namespace engine::net
