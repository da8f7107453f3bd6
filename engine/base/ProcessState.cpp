#include "engine/base/ProcessState.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Registry() {
    static std::vector<std::pair<std::string, std::function<void()>>> registry;
    return registry;
}

}  // namespace

void ProcessState::RegisterReset(const std::string& name, std::function<void()> reset) {
    for (auto& [n, fn] : Registry()) {
        if (n == name) {
            fn = std::move(reset);
            return;
        }
    }
    Registry().emplace_back(name, std::move(reset));
}

void ProcessState::ResetAll() {
    // Copy first: a reset may register (a lazily created static joining late).
    auto entries = Registry();
    for (auto& [name, fn] : entries)
        if (fn) fn();
}

}  // namespace engine
