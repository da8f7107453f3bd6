// Where the settings file is looked for: flag, environment, XDG data folder, home folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SettingsPath.h"

namespace engine {
namespace {

// Sets the variables the lookup reads for one case and puts the old values back afterwards.
class ScopedEnv {
public:
    // An unset variable is saved as nullopt, which keeps it apart from one set to an empty string.
    ScopedEnv() {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Relies on saved_ having been filled in the order of kNames, so that index i means the same
    // variable in both.
    ~ScopedEnv() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i]);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // nullopt removes the variable, while an empty string leaves it set but empty; the cases below
    // need both states. The last setenv argument makes it replace an existing value.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // A variable that a case changes must be listed here, or its old value is not put back.
    static constexpr const char* kNames[] = {"ZEM_SETTINGS_DB", "XDG_DATA_HOME", "HOME"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(SettingsPathTest, OverrideThenEnvironmentThenXdgThenHome) {
    using Opt = std::optional<std::string>;
    // Most rows leave the lower-priority sources set as well, so a lookup in the wrong order
    // yields a different path.
    const struct {
        const char* name;
        Opt override, env, xdg, home;
        std::string expected;
    } cases[] = {
        {"flag wins", "/flag/s.db", "/env/s.db", "/xdg", "/home/u", "/flag/s.db"},
        {"empty flag falls through", "", "/env/s.db", "/xdg", "/home/u", "/env/s.db"},
        {"environment", std::nullopt, "/env/s.db", "/xdg", "/home/u", "/env/s.db"},
        {"empty environment falls through", std::nullopt, "", "/xdg", "/home/u", "/xdg/zem/settings.db"},
        {"XDG data folder", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/zem/settings.db"},
        {"relative XDG folder is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
         "/home/u/.local/share/zem/settings.db"},
        {"home folder", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/zem/settings.db"},
    };
    // Declared before the loop, so the values it saves are those from before the first case.
    ScopedEnv restore;
    for (const auto& c : cases) {
        // Each row assigns all three variables, so nothing carries over from the row before.
        ScopedEnv::Set("ZEM_SETTINGS_DB", c.env);
        ScopedEnv::Set("XDG_DATA_HOME", c.xdg);
        ScopedEnv::Set("HOME", c.home);
        EXPECT_EQ(ResolveSettingsPath(c.override), c.expected) << c.name;
    }
}

TEST(SettingsPathTest, FindsTheFlagInEitherForm) {
    using Args = std::vector<const char*>;
    // The rows fix the rules: the last flag wins, a missing or empty value counts as no flag, a
    // longer name with the same start does not match, and the first argument is skipped as the
    // program name.
    const struct {
        Args args;
        std::optional<std::string> expected;
    } cases[] = {
        {{"zem", "--headless"}, std::nullopt},
        {{"zem", "--settings-db", "/tmp/a.db", "--headless"}, "/tmp/a.db"},
        {{"zem", "--settings-db=/tmp/金币 b.db"}, "/tmp/金币 b.db"},
        {{"zem", "--settings-db=/tmp/a.db", "--settings-db", "/tmp/b.db"}, "/tmp/b.db"},
        {{"zem", "--settings-db"}, std::nullopt},
        {{"zem", "--settings-db="}, std::nullopt},
        {{"zem", "--settings-dbx=/tmp/a.db"}, std::nullopt},
        {{"--settings-db=/tmp/program-name.db"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindSettingsPathFlag(static_cast<int>(c.args.size()), c.args.data()), c.expected)
            << (c.args.size() > 1 ? c.args[1] : c.args[0]);
    }
}

}  // namespace
}  // namespace engine
