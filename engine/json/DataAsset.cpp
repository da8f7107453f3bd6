/*
 * Holds the process-wide cache behind DataAssets::Load. Assets are stored without their type; the
 * type name in the key makes the cast back to T match.
 */
#include "engine/json/DataAsset.h"

#include <map>

#include "engine/base/ProcessState.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<void>>& Cache() {
    static std::map<std::string, std::shared_ptr<void>> cache;
    return cache;
}

const ProcessStateReset kReset{"DataAssets", [] { DataAssets::Forget(); }};

}  // namespace

// Callers that still hold an asset keep it alive, but later loads create a separate object.
void DataAssets::Forget() { Cache().clear(); }

std::shared_ptr<void> DataAssets::Find(const std::string& key) {
    auto it = Cache().find(key);
    return it == Cache().end() ? nullptr : it->second;
}

void DataAssets::Remember(const std::string& key, std::shared_ptr<void> asset) { Cache()[key] = std::move(asset); }

}  // namespace engine
