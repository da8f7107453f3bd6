#pragma once
// A telemetry server on 127.0.0.1 for the behaviour-telemetry tests: it answers the package
// check ("/api/index/") with a body the test sets (or an HTTP error), answers every action
// report with "ok", and records every request with its query decoded.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/engine/net/LocalHttpServer.h"

namespace platform_test {

struct SeenRequest {
    std::string path;
    std::string rawQuery;
    std::map<std::string, std::string> query;  ///< decoded
};

/// A query value with its `%XX` decoded.
std::string PercentDecoded(const std::string& s);

class TelemetryServer {
public:
    TelemetryServer();

    /// What the package check answers from now on.
    void AnswerPackageCheck(int status, std::string body);
    std::vector<SeenRequest> Seen() const;
    /// The "action" of every report so far, in arrival order.
    std::vector<std::string> Actions() const;
    /// Package checks so far.
    int PackageChecks() const;
    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    testing_support::HttpAnswer Handle(const testing_support::HttpExchange& ex);

    mutable std::mutex mutex_;
    int packageStatus_ = 200;
    std::string packageBody_ = R"({"code":1,"status":0})";
    std::vector<SeenRequest> seen_;
    testing_support::LocalHttpServer server_;
};

}  // namespace platform_test
