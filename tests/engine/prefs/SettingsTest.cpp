// The static facade the game calls, over the current store.

#include <gtest/gtest.h>

#include "engine/base/ProcessState.h"
#include "engine/prefs/Settings.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

// Drives the static Settings calls, which act on one current store for the whole process. Open and
// Use put a file-backed store in place, and ProcessState::ResetAll drops it, after which the calls
// work on an empty store in memory. That state outlives a test, so it is reset both before and
// after each one. TearDown runs before folder_ is destroyed, so the store is gone before its
// folder is.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
    test::TempFolder folder_;
};

TEST_F(SettingsTest, WithoutAFileTheCallsWorkInMemoryUntilReset) {
    EXPECT_FALSE(Settings::Store().IsPersistent());
    Settings::SetInt("Currency", 10000);
    Settings::SetFloat("Volume", 0.5f);
    Settings::SetString("PlayerName", "玩家");
    EXPECT_EQ(Settings::GetInt("Currency", 0), 10000);
    EXPECT_EQ(Settings::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Settings::GetString("PlayerName"), "玩家");
    // Saving without a file counts as success.
    EXPECT_TRUE(Settings::Save());

    ProcessState::ResetAll();
    EXPECT_FALSE(Settings::HasKey("Currency"));
    EXPECT_EQ(Settings::GetInt("Currency", -1), -1);
}

TEST_F(SettingsTest, AnOpenedFileIsWhatTheCallsReadAndSave) {
    const std::string path = folder_.File("settings.db");
    ASSERT_TRUE(Settings::Open(path).IsPersistent());
    Settings::SetInt("Currency", 500);
    Settings::SetInt("Laps", 3);
    Settings::DeleteKey("Laps");
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("Currency", 600);  // never saved

    ProcessState::ResetAll();  // drops the store with its unsaved change
    EXPECT_FALSE(Settings::HasKey("Currency"));
    // Reset does not reopen the file, so a store on the same path is handed over here.
    Settings::Use(std::make_unique<SettingsStore>(path));
    EXPECT_EQ(Settings::GetInt("Currency"), 500);
    EXPECT_FALSE(Settings::HasKey("Laps"));

    Settings::DeleteAll();
    EXPECT_EQ(Settings::Store().Count(), 0u);
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(SettingsStore(path).Count(), 0u);
}

}  // namespace
}  // namespace engine
