#pragma once
// Internal to engine/net: the state of one request shared by its WebRequest and, while in
// flight, by the WebModule. No curl types here, so game code never sees curl's headers.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine::net {
class WebModule;
}

namespace engine::net::detail {

struct Transfer {
    // ---- what to send ----
    WebMethod method = WebMethod::Get;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutMs = 30000;
    std::string setupError;  ///< a refused header; the request fails when sent

    // ---- progress and outcome ----
    bool sent = false;
    bool finished = false;
    WebResult result = WebResult::InProgress;
    std::string error;
    std::string response;
    long status = 0;

    // ---- owned by the module while in flight ----
    WebModule* module = nullptr;
    void* easy = nullptr;        ///< CURL*
    void* headerList = nullptr;  ///< curl_slist*
    std::string errorBuffer;     ///< curl's error buffer (CURL_ERROR_SIZE bytes)

    /// Ends the request with `r` and `text` (no-op when it already ended).
    void Finish(WebResult r, std::string text) {
        if (finished) return;
        finished = true;
        result = r;
        error = std::move(text);
    }
};

}  // namespace engine::net::detail
