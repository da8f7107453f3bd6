/*
 * Hands a named call to the current mini-game runtime and wraps the callback so that the answer is
 * logged before the caller's life is checked. The return value tells only that the call was handed
 * over; its outcome comes through onResult.
 */
#include "framework/platform/RuntimeHook.h"

#include "engine/base/Log.h"
#include "engine/core/Ref.h"

namespace ZEM {

using engine::minigame::HostValue;
using engine::minigame::MiniGameRuntime;
using engine::minigame::RuntimeResult;

bool CallRuntime(engine::Component& caller, std::string method, HostValue args,
                 std::function<void(const RuntimeResult&)> onResult) {
    MiniGameRuntime* runtime = MiniGameRuntime::Current();
    if (!runtime) return false;
    // Built before method is moved into the call below, and copied into the callback for its log
    // lines.
    std::string who = std::string(caller.TypeName()) + " " + method;
    engine::Log::Info(who + " " + args.Text());
    engine::Ref<engine::Component> self(caller);
    runtime->Call(
        std::move(method), std::move(args), [self, who, onResult = std::move(onResult)](const RuntimeResult& result) {
            if (result.ok) {
                engine::Log::Info(who + " succeeded: " + result.value.Text());
            } else {
                // An errMsg that is missing or not a string falls back to the text of the whole
                // result.
                auto message = result.value.Property("errMsg");
                engine::Log::Warning(
                    who + " failed: " + (message && message->AsString() ? *message->AsString() : result.value.Text()));
            }
            if (!self) {
                engine::Log::Info(who + ": the caller is gone; result dropped");
                return;
            }
            if (onResult) onResult(result);
        });
    return true;
}

}  // namespace ZEM
