#pragma once
// The settings store as game code reaches it: engine::Settings::GetInt("Currency", 0).
// Every call goes to the current SettingsStore. Until the application opens the player's file
// the current store lives in memory only, so tests and tools can use the calls as they are.
// ProcessState::ResetAll drops the current store (unsaved changes included) and returns to a
// fresh in-memory one. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/SettingsStore.h"

namespace engine {

class Settings {
public:
    /// The stored value, or `defaultValue` when the key is absent or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Readable at once; written to the file by the next Save.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Removes every key of every subsystem.
    static void DeleteAll();
    /// Writes the changes since the last save in one transaction; false (and an error in the
    /// log) when they could not be written. The application calls it on quit and on scene loads.
    static bool Save();

    /// Makes the file at `path` the current store (see SettingsStore for what happens to a
    /// damaged file or an unusable location). The previous store is saved first and then
    /// dropped: call it at start-up, before game code sets anything.
    static SettingsStore& Open(const std::string& path);
    /// Makes `store` the current store (a null one means a fresh in-memory store).
    static void Use(std::unique_ptr<SettingsStore> store);
    /// The current store.
    static SettingsStore& Store();
};

}  // namespace engine
