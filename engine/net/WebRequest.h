#pragma once
// One web request (GET, or POST with a raw body), sent through the engine's WebModule and
// finished between frames. A routine waits for it with `co_await`:
//
//   Routine Lookup() {
//       net::WebRequest request = net::WebRequest::Get(url);
//       co_await request;                       // sends it if it was not sent yet
//       if (request.Result() != net::WebResult::Success) Log::Error(request.Error());
//       else Use(request.Text());
//   }
//
// The request is move-only and owns its transfer: destroying it (for example because the
// routine that holds it ends with its object) cancels a transfer still in flight. Without a
// WebModule on the current engine a request fails at once with a connection error.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine::net {

/// How a request ended. Only Success carries a usable answer; the response text is kept on
/// the error results too.
enum class WebResult {
    InProgress,       ///< not sent yet or still in flight
    Success,          ///< an HTTP status below 400
    ConnectionError,  ///< no answer: refused, unreachable, name lookup, TLS, timeout, cancelled
    ProtocolError,    ///< the server answered with an HTTP status of 400 or more
};
std::string_view EnumName(WebResult r);

enum class WebMethod { Get, Post };

namespace detail {
struct Transfer;
bool IsFinished(const Transfer& t);
}  // namespace detail

class WebRequest {
public:
    /// A GET of `url` (http or https, the query already in it).
    static WebRequest Get(std::string url);
    /// A POST of `body` as it stands (no form encoding) to `url`.
    static WebRequest Post(std::string url, std::string body);

    WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    /// Cancels the transfer when it is still in flight.
    ~WebRequest();

    /// Adds a request header; call before Send. A name or value with a line break is refused
    /// (logged) and the request then fails when sent.
    void SetHeader(std::string name, std::string value);
    /// Gives up after `seconds` of real time in total (default 30; 0 waits for ever).
    void SetTimeout(float seconds);
    /// Starts the transfer; it progresses once per frame. A second call does nothing.
    void Send();
    /// Cancels a transfer in flight; it ends as a connection error "cancelled".
    void Abort();

    bool IsSent() const;
    bool IsDone() const;
    WebResult Result() const;
    /// What went wrong, for the log; empty on success.
    const std::string& Error() const;
    /// The response body as received (UTF-8 expected, not checked), on errors too.
    const std::string& Text() const;
    /// The HTTP status, 0 when no answer came.
    long ResponseCode() const;
    const std::string& Url() const;
    WebMethod Method() const;

    struct Awaiter {
        WebRequest* request;
        bool await_ready() {
            if (!request->IsSent()) request->Send();
            return request->IsDone();
        }
        void await_suspend(Routine::Handle h) const;
        const WebRequest& await_resume() const noexcept { return *request; }
    };
    /// Waits inside a routine until the request has finished (sending it first if needed).
    Awaiter operator co_await() & { return Awaiter{this}; }

private:
    explicit WebRequest(std::shared_ptr<detail::Transfer> t);
    std::shared_ptr<detail::Transfer> transfer_;
};

}  // namespace engine::net
