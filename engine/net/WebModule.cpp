/*
 * Runs queued web requests on one curl multi handle, a step per frame. Start puts a transfer in
 * waiting_, BeforeRoutines admits a few to curl, moves all active ones forward and completes those
 * that ended. The module's pointer in a transfer marks it as in flight from Start until Release
 * clears it. While in flight, waiting_ or active_ shares ownership, so the raw pointers given to
 * curl stay valid.
 */
#include "engine/net/WebModule.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/net/Transfer.h"

namespace engine::net {

namespace {

// curl's global set-up has to come before any other curl call and runs once per process, however
// many modules are built.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl calls this for each piece of body during curl_multi_perform; returning fewer bytes than
// were offered makes it fail the transfer. With a limit of 100 and 90 bytes held, 10 more are
// accepted and 11 are refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<detail::Transfer*>(user);
    const size_t n = size * count;
    const size_t limit = t->module ? t->module->Options().maxResponseBytes : 0;
    if (t->response.size() + n > limit) return 0;  // curl then fails the transfer (CURLE_WRITE_ERROR)
    t->response.append(data, n);
    return n;
}

}  // namespace

WebModule::WebModule(WebModuleOptions options) : options_(std::move(options)) {
    GlobalInit();
    // With zero starts per frame, waiting_ would never drain and its requests would never end.
    if (options_.maxStartsPerFrame < 1) options_.maxStartsPerFrame = 1;
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("The net module could not start libcurl; every web request will fail");
}

WebModule::~WebModule() {
    // The transfers must leave the multi handle before it is destroyed.
    Shutdown();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebModule* WebModule::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<WebModule>() : nullptr;
}

// Only queues the transfer; its curl handle is made later, in Admit. Without a multi handle it
// ends at once, so a waiting routine is not left hanging.
void WebModule::Start(const std::shared_ptr<detail::Transfer>& t) {
    if (!multi_) {
        t->Finish(WebResult::ConnectionError, "libcurl is not available");
        return;
    }
    t->module = this;
    waiting_.push_back(t);
}

void WebModule::Admit(const std::shared_ptr<detail::Transfer>& t) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        t->module = nullptr;
        t->Finish(WebResult::ConnectionError, "libcurl could not make a transfer");
        return;
    }
    // The buffer gets its full size before curl receives its address, and must not be resized
    // while the handle exists.
    t->errorBuffer.assign(CURL_ERROR_SIZE, '\0');
    t->easy = easy;

    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    // Addresses come from configuration; nothing but web requests may leave through here.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would be unsafe in a threaded process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->timeoutMs);
    // Connecting gets at most 10 seconds, or the total timeout if that is shorter: 4000 stays
    // 4000, 30000 becomes 10000, and 0 (no total limit) also gives 10000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t->timeoutMs > 0 && t->timeoutMs < 10000 ? t->timeoutMs : 10000L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (t->method == WebMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; without it curl would measure it as
        // a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());  // the transfer keeps the body alive
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : t->headers) {
        // curl drops a header written as "Name:" with nothing after it; "Name;" is its form for
        // sending one with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    // curl does not copy the list, so it is kept here until Release frees it after the handle.
    t->headerList = list;

    CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (added != CURLM_OK) {
        Release(*t);
        t->Finish(WebResult::ConnectionError, curl_multi_strerror(added));
        return;
    }
    active_.emplace(easy, t);
}

// Admission comes before the pump, so a new transfer makes its first progress in the same frame.
// With 10 waiting and a limit of 4, three frames admit 4, 4 and 2.
void WebModule::BeforeRoutines() {
    for (int i = 0; i < options_.maxStartsPerFrame && !waiting_.empty(); ++i) {
        std::shared_ptr<detail::Transfer> t = std::move(waiting_.front());
        waiting_.pop_front();
        Admit(t);
    }
    if (active_.empty() || !multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    CURLMcode rc = curl_multi_perform(multi, &running);
    if (rc != CURLM_OK) Log::Error(std::string("libcurl: ") + curl_multi_strerror(rc));
    // Results are copied out first because Complete removes handles from the multi handle, which
    // invalidates the messages curl returned.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
    for (auto& [easy, code] : finished) Complete(easy, code);
}

void WebModule::Complete(void* easy, int curlCode) {
    auto it = active_.find(easy);
    if (it == active_.end()) return;
    std::shared_ptr<detail::Transfer> t = it->second;
    active_.erase(it);
    long status = 0;
    // The status must be read before Release destroys the handle.
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
    t->status = status;
    std::string detail = t->errorBuffer.c_str();
    if (curlCode == CURLE_WRITE_ERROR && t->response.size() >= options_.maxResponseBytes) {
        detail = "the response is longer than " + std::to_string(options_.maxResponseBytes) + " bytes";
    }
    Release(*t);
    // A curl failure outranks the status: a timeout after a 200 header is still a connection
    // error.
    if (curlCode != CURLE_OK) {
        std::string text = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (!detail.empty()) text += ": " + detail;
        t->Finish(WebResult::ConnectionError, std::move(text));
    } else if (status >= 400) {
        t->Finish(WebResult::ProtocolError, "HTTP/1.1 " + std::to_string(status));
    } else {
        t->Finish(WebResult::Success, {});
    }
}

// Handles both stages: a waiting transfer is dropped from the queue and, having no curl handle, is
// not found in active_.
void WebModule::Abort(detail::Transfer& t, std::string_view why) {
    if (t.module != this) return;
    std::erase_if(waiting_, [&](const std::shared_ptr<detail::Transfer>& w) { return w.get() == &t; });
    auto it = active_.find(t.easy);
    // Keep the transfer alive until it is fully released.
    std::shared_ptr<detail::Transfer> keep = it != active_.end() ? it->second : nullptr;
    if (it != active_.end()) active_.erase(it);
    Release(t);
    t.Finish(WebResult::ConnectionError, std::string(why));
}

// Detaches the handle from the multi handle before destroying it, then frees the header list it
// was using. Pointers are nulled, so a repeated call frees nothing twice.
void WebModule::Release(detail::Transfer& t) {
    if (t.easy) {
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t.easy));
        curl_easy_cleanup(static_cast<CURL*>(t.easy));
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(t.headerList));
        t.headerList = nullptr;
    }
    t.module = nullptr;
}

void WebModule::Shutdown() {
    // Works on a copy, since Abort erases from both containers during the loop. A second call
    // finds them empty.
    std::vector<std::shared_ptr<detail::Transfer>> left(waiting_.begin(), waiting_.end());
    for (auto& [easy, t] : active_) left.push_back(t);
    for (auto& t : left) Abort(*t, "cancelled: the engine shut down");
    active_.clear();
    waiting_.clear();
}

}  // namespace engine::net
