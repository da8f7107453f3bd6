/*
 * Records each request that a local HTTP server receives and answers it, so tests can check what
 * was sent. Handle decodes the query first, then stores the request and picks the answer under the
 * lock that also guards AnswerPackageCheck and Seen. Actions and PackageChecks work on the copy
 * Seen returns.
 */
#include "tests/framework/platform/TelemetryServer.h"

#include "engine/base/Strings.h"

namespace platform_test {

std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape needs two characters after the sign: "%20" becomes a space, while the sign in
        // a trailing "%2" is copied as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TelemetryServer::TelemetryServer() : server_([this](const testing_support::HttpExchange& ex) { return Handle(ex); }) {}

testing_support::HttpAnswer TelemetryServer::Handle(const testing_support::HttpExchange& ex) {
    SeenRequest seen{ex.path, ex.query, {}};
    for (const std::string& pair : engine::text::Split(ex.query, '&')) {
        auto eq = pair.find('=');
        if (eq != std::string::npos) seen.query[pair.substr(0, eq)] = PercentDecoded(pair.substr(eq + 1));
    }
    std::lock_guard lock(mutex_);
    seen_.push_back(seen);
    if (ex.path == "/api/index/") return {packageStatus_, packageBody_};
    return {200, "ok"};
}

void TelemetryServer::AnswerPackageCheck(int status, std::string body) {
    std::lock_guard lock(mutex_);
    packageStatus_ = status;
    packageBody_ = std::move(body);
}

std::vector<SeenRequest> TelemetryServer::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> TelemetryServer::Actions() const {
    std::vector<std::string> actions;
    for (const SeenRequest& r : Seen())
        if (r.path != "/api/index/") actions.push_back(r.query.count("action") ? r.query.at("action") : "");
    // A report without an action adds an empty string, so no report is dropped from the list.
    return actions;
}

int TelemetryServer::PackageChecks() const {
    int n = 0;
    for (const SeenRequest& r : Seen()) n += r.path == "/api/index/";
    return n;
}

}  // namespace platform_test
