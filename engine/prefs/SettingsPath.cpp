/*
 * Picks the settings file name from an override, the environment or the home folder, in that
 * order. FindSettingsPathFlag yields a value that can serve as the override for
 * ResolveSettingsPath, and an empty string counts as no candidate at each stage.
 */
#include "engine/prefs/SettingsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no size to suggest, hence the fallback.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing user entry also returns 0 but leaves found null. pw_dir points into buffer, so the
    // returned string must copy it.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::string ResolveSettingsPath(const std::optional<std::string>& overridePath) {
    if (overridePath && !overridePath->empty()) return *overridePath;
    if (std::string fromEnv = Env(kSettingsDbEnv); !fromEnv.empty()) return fromEnv;
    namespace fs = std::filesystem;
    if (fs::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return (xdg / kSettingsRelativePath).string();
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return (fs::path(home) / ".local/share" / kSettingsRelativePath).string();
}

std::optional<std::string> FindSettingsPathFlag(int argc, const char* const* argv) {
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        std::string_view arg = argv[i];
        std::string_view value;
        if (arg == kSettingsDbFlag) {
            // Advancing i consumes the next argument as the value, even if it looks like a flag.
            if (i + 1 < argc && argv[i + 1]) value = argv[++i];
        } else if (arg.starts_with(kSettingsDbFlag) && arg.size() > kSettingsDbFlag.size() &&
                   arg[kSettingsDbFlag.size()] == '=') {
            value = arg.substr(kSettingsDbFlag.size() + 1);
        }
        // An empty value keeps the earlier one: "--settings-db=a --settings-db=" gives "a".
        if (!value.empty()) found = std::string(value);
    }
    return found;
}

}  // namespace engine
