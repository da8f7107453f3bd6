/*
 * Gives game code a movable handle to a shared Transfer. The factories fill it in, Send passes it
 * to the current engine's WebModule, and the accessors read back whatever the module wrote there.
 * Headers count only before Send, which works once per request. Moving a request away leaves it
 * without a transfer, so the methods check for null and fall back to neutral values.
 */
#include "engine/net/WebRequest.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/net/Transfer.h"
#include "engine/net/WebModule.h"

namespace engine::net {

std::string_view EnumName(WebResult r) {
    switch (r) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
    }
    return {};
}

bool detail::IsFinished(const Transfer& t) { return t.finished; }

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

WebRequest::WebRequest() : transfer_(std::make_shared<detail::Transfer>()) {}
WebRequest::WebRequest(std::shared_ptr<detail::Transfer> t) : transfer_(std::move(t)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    // Without this check, assigning a request to itself would cancel its own transfer.
    if (this != &o) {
        Abort();
        transfer_ = std::move(o.transfer_);
    }
    return *this;
}

WebRequest::~WebRequest() { Abort(); }

WebRequest WebRequest::Get(std::string url) {
    auto t = std::make_shared<detail::Transfer>();
    t->method = WebMethod::Get;
    t->url = std::move(url);
    return WebRequest(std::move(t));
}

WebRequest WebRequest::Post(std::string url, std::string body) {
    auto t = std::make_shared<detail::Transfer>();
    t->method = WebMethod::Post;
    t->url = std::move(url);
    t->body = std::move(body);
    return WebRequest(std::move(t));
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (!transfer_ || transfer_->sent) {
        Log::Warning("A header set after the request was sent is ignored: " + name);
        return;
    }
    // A line break would let the value start a header (or a body) of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
        Log::Error("Refused web request header \"" + name + "\": empty name, a colon in the name or a line break");
        // The refusal is stored rather than reported through a result, and Send turns it into a
        // connection error without contacting the server.
        transfer_->setupError = "refused header " + name;
        return;
    }
    transfer_->headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(float seconds) {
    if (!transfer_) return;
    // The negated comparison also catches NaN, which fails every ordered comparison. A refused
    // value leaves the earlier timeout in place.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Error("A web request timeout must be zero or a positive number of seconds");
        return;
    }
    // curl takes milliseconds: 2.5 becomes 2500, and 0 stays 0, meaning no total limit.
    transfer_->timeoutMs = static_cast<long>(seconds * 1000.0f);
}

// Marks the request as sent before the checks, so one that fails here cannot be sent again. These
// failures finish the transfer immediately, and an awaiting routine then continues without
// suspending.
void WebRequest::Send() {
    if (!transfer_ || transfer_->sent) return;
    transfer_->sent = true;
    if (!transfer_->setupError.empty()) {
        transfer_->Finish(WebResult::ConnectionError, transfer_->setupError);
        return;
    }
    if (transfer_->url.empty()) {
        transfer_->Finish(WebResult::ConnectionError, "no address to send the request to");
        return;
    }
    WebModule* module = WebModule::Current();
    if (!module) {
        Log::Error("Web request to " + transfer_->url +
                   " failed: the engine has no net module (engine.AddModule<engine::net::WebModule>())");
        transfer_->Finish(WebResult::ConnectionError, "no net module");
        return;
    }
    module->Start(transfer_);
}

void WebRequest::Abort() {
    // The module pointer is set only while the transfer is in flight, so cancelling an unsent or
    // finished request changes nothing.
    if (transfer_ && transfer_->module) transfer_->module->Abort(*transfer_, "cancelled");
}

bool WebRequest::IsSent() const { return transfer_ && transfer_->sent; }
bool WebRequest::IsDone() const { return transfer_ && transfer_->finished; }
WebResult WebRequest::Result() const { return transfer_ ? transfer_->result : WebResult::InProgress; }

const std::string& WebRequest::Error() const {
    // A static string keeps the returned reference valid when there is no transfer.
    static const std::string empty;
    return transfer_ ? transfer_->error : empty;
}

const std::string& WebRequest::Text() const {
    static const std::string empty;
    return transfer_ ? transfer_->response : empty;
}

long WebRequest::ResponseCode() const { return transfer_ ? transfer_->status : 0; }

const std::string& WebRequest::Url() const {
    static const std::string empty;
    return transfer_ ? transfer_->url : empty;
}

WebMethod WebRequest::Method() const { return transfer_ ? transfer_->method : WebMethod::Get; }

void WebRequest::Awaiter::await_suspend(Routine::Handle h) const {
    // The condition holds the transfer, not the request: the request may move with the frame.
    std::shared_ptr<detail::Transfer> t = request->transfer_;
    // The captured pointer keeps the transfer alive for the check even if the request is
    // destroyed. A request with no transfer ends the wait instead of blocking it for ever.
    engine::detail::SuspendRoutine(h, engine::detail::WaitKind::Until, 0.0,
                                   [t] { return !t || detail::IsFinished(*t); });
}

}  // namespace engine::net
