#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 for tests and benchmarks of web code. It runs
// on its own threads and answers every GET and POST through one handler; the handler may
// block (for example on a test's latch) to hold an answer back. httplib stays in the .cpp.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace testing_support {

struct HttpExchange {
    std::string method;
    std::string path;   ///< without the query
    std::string query;  ///< raw, without '?'
    std::string body;
    std::map<std::string, std::string> headers;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;
    enum class Scheme { Http, HttpsSelfSigned };

    /// Starts listening on a free port and returns once the server is running.
    explicit LocalHttpServer(Handler handler, Scheme scheme = Scheme::Http);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>" (https for the TLS server).
    std::string BaseUrl() const;
    /// Requests answered or being answered so far.
    int Hits() const { return hits_.load(); }
    /// The PEM certificate of the TLS server (for a trust store), empty for plain HTTP.
    const std::filesystem::path& CertificateFile() const { return certFile_; }

    /// A port on 127.0.0.1 where nothing listens (connections are refused).
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    Scheme scheme_;
    std::atomic<int> hits_{0};
    std::filesystem::path certFile_;
};

}  // namespace testing_support
