#pragma once
// Where the settings file lives: one per user under the XDG data folder, unless the command
// line or the environment names another file.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Environment variable that names the settings file, overriding the per-user default.
inline constexpr const char* kSettingsDbEnv = "ZEM_SETTINGS_DB";
/// Command-line flag that names the settings file: "--settings-db PATH" or "--settings-db=PATH".
inline constexpr std::string_view kSettingsDbFlag = "--settings-db";
/// The file below the user's data folder.
inline constexpr const char* kSettingsRelativePath = "zem/settings.db";

/// The settings file to use: `overridePath` when given and not empty, else $ZEM_SETTINGS_DB
/// when set and not empty, else $XDG_DATA_HOME/zem/settings.db (an absolute XDG_DATA_HOME
/// only, as the XDG rules say), else ~/.local/share/zem/settings.db with the home folder from
/// $HOME or the user database. Empty when there is no home folder at all (the caller then
/// keeps settings in memory). Does not touch the file system.
std::string ResolveSettingsPath(const std::optional<std::string>& overridePath = std::nullopt);

/// The value of the settings flag in argv (the last one wins), or nothing. A flag without a
/// value (or an empty one) is ignored. For the application's start-up, before it opens the settings.
std::optional<std::string> FindSettingsPathFlag(int argc, const char* const* argv);

}  // namespace engine
