#pragma once
// The engine module that runs web requests on libcurl's multi interface. Its BeforeRoutines
// hook pumps every transfer once per frame without waiting (curl resolves names on its own
// thread and does the rest non-blocking), collects the finished ones, and so lets the
// routines that wait for them resume in the same frame. HTTPS verifies the server's
// certificate and host name against the system's CA store.
//
// Add it once at start-up: engine.AddModule<engine::net::WebModule>().

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
}

namespace engine::net {

namespace detail {
struct Transfer;
}

struct WebModuleOptions {
    /// A PEM bundle to trust instead of the system's CA store (a private deployment's own
    /// authority); empty means the system store.
    std::string caFile;
    /// A response longer than this fails as a connection error instead of filling memory.
    size_t maxResponseBytes = 16u << 20;
    /// New transfers handed to curl per frame. Opening a connection costs tens of
    /// microseconds; a burst of requests is spread over a few frames so that no frame pays
    /// for all of them. The others wait in order, already counted as in flight.
    int maxStartsPerFrame = 4;
};

class WebModule final : public EngineModule {
public:
    explicit WebModule(WebModuleOptions options = {});
    ~WebModule() override;
    WebModule(const WebModule&) = delete;
    WebModule& operator=(const WebModule&) = delete;

    std::string_view ModuleName() const override { return "net"; }
    /// Called by the frame loop once per frame: progresses every transfer, never blocks.
    void BeforeRoutines() override;
    /// Called by the engine at shutdown: transfers still in flight end as "cancelled".
    void Shutdown() override;

    /// The module of the current engine, nullptr when none was added.
    static WebModule* Current();
    /// Transfers in flight, waiting ones included.
    int ActiveCount() const { return static_cast<int>(active_.size() + waiting_.size()); }
    const WebModuleOptions& Options() const { return options_; }

    // ---- used by WebRequest ----
    void Start(const std::shared_ptr<detail::Transfer>& t);
    void Abort(detail::Transfer& t, std::string_view why);

private:
    void Admit(const std::shared_ptr<detail::Transfer>& t);
    void Complete(void* easy, int curlCode);
    void Release(detail::Transfer& t);

    WebModuleOptions options_;
    void* multi_ = nullptr;                                                ///< CURLM*
    std::unordered_map<void*, std::shared_ptr<detail::Transfer>> active_;  ///< by CURL*
    std::deque<std::shared_ptr<detail::Transfer>> waiting_;                ///< not handed to curl yet
};

}  // namespace engine::net
