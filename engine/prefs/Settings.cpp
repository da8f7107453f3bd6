/*
 * Forwards static calls to one process-wide SettingsStore, held by a pointer that Open and Use
 * replace. Store fills an empty pointer with an in-memory store, so getters and setters need no
 * set-up call.
 */
#include "engine/prefs/Settings.h"

#include <utility>

#include "engine/base/ProcessState.h"

namespace engine {

namespace {

// Built on first use, so it can be reached during static initialisation; the reference lets
// callers replace the store.
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> current;
    return current;
}

const ProcessStateReset kReset{"engine::Settings", [] { Current().reset(); }};

}  // namespace

SettingsStore& Settings::Store() {
    auto& current = Current();
    if (!current) current = std::make_unique<SettingsStore>();
    return *current;
}

SettingsStore& Settings::Open(const std::string& path) {
    // Saving before the new store loads lets a reopen of the same path see pending changes; a
    // failed save does not stop the switch.
    if (auto& current = Current()) current->Save();
    Current() = std::make_unique<SettingsStore>(path);
    return *Current();
}

// Unlike Open, this drops the old store without saving, and references to it dangle.
void Settings::Use(std::unique_ptr<SettingsStore> store) { Current() = std::move(store); }

int Settings::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Settings::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Settings::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Settings::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Settings::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Settings::HasKey(std::string_view key) { return Store().HasKey(key); }
void Settings::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Settings::DeleteAll() { Store().DeleteAll(); }
bool Settings::Save() { return Store().Save(); }

}  // namespace engine
