// The settings store on real SQLite files: persistence across processes, crash safety,
// damaged files, unusable locations, and the typing rules of reads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::RawDb;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Keys that break naive SQL text or naive comparisons; each maps to its own value.
const std::vector<std::pair<std::string, std::string>> kOddKeys = {
    {"it's", "单引号"},
    {"say \"hi\"", "double quotes"},
    {"'); DROP TABLE settings; --", "injection"},
    {"金币", "中文键"},
    {"金币 ", "a trailing space makes another key"},
    {"", "empty key"},
    {"line\nbreak\ttab", "control characters"},
    {"%_?*[", "wildcards"},
};

// Runs `body` in a forked child that ends with _exit (no destructors, no flushing), and
// answers the status waitpid reports.
template <class Body>
int RunInChild(Body body) {
    // The child must not return into the test runner: it would destroy its copy of the TempFolder
    // and delete the folder the parent still reads. Locals of `body`, such as a store, are still
    // destroyed when it returns, before _exit.
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    // Stays -1 when fork fails, which WIFEXITED does not take for a normal exit.
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    return status;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    TempFolder folder_;
    // Built from folder_, so it has to be declared after it.
    std::string path_ = folder_.File("settings.db");
};

TEST_F(SettingsStoreTest, ASecondProcessReadsEverySavedValueAndKey) {
    // Writing in another process means that the reads below can be met from the file alone, not
    // from anything held in this process.
    const int status = RunInChild([&] {
        SettingsStore store(path_);
        store.SetInt("Currency", 10500);
        store.SetInt("Negative", std::numeric_limits<int>::min());
        store.SetFloat("Volume", 0.3f);
        store.SetString("PlayerName", "玩家 \"一\"");
        for (const auto& [key, value] : kOddKeys) store.SetString(key, value);
        // The exit code is the child's one report: 0 needs both a file-backed store and a
        // successful save.
        return store.IsPersistent() && store.Save() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    SettingsStore store(path_);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("Currency", 0), 10500);
    EXPECT_EQ(store.GetInt("Negative", 0), std::numeric_limits<int>::min());
    // Exact equality is intended. 0.3f has no exact binary form, but a float widened to SQLite's
    // 8-byte real and narrowed again gives the same float.
    EXPECT_EQ(store.GetFloat("Volume", 0.0f), 0.3f);
    EXPECT_EQ(store.GetString("PlayerName"), "玩家 \"一\"");
    for (const auto& [key, value] : kOddKeys) EXPECT_EQ(store.GetString(key, "<absent>"), value) << "key " << key;
    // The four plain keys plus one row per odd key; a lower count would mean that two keys were
    // merged, such as the pair that differs by a trailing space.
    EXPECT_EQ(store.Count(), 4 + kOddKeys.size());

    // The file is a WAL database of typed rows that any SQLite client can read.
    RawDb raw(path_);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // `type` is the store's own label and typeof() is SQLite's storage class, so this checks that
    // the label and the stored form agree.
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM settings WHERE key = 'Currency'"), "int:integer");
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM settings WHERE key = 'Volume'"), "float:real");
    EXPECT_EQ(raw.Text("SELECT type || ':' || value FROM settings WHERE key = '金币'"), "string:中文键");
}

// The child saves 40 times, makes changes it does not save, reports through a pipe and waits to be
// killed. The parent then opens the file and expects exactly the state of the last save.
TEST_F(SettingsStoreTest, AWriterKilledRightAfterSavingLosesNothingSavedAndKeepsNothingUnsaved) {
    constexpr int kSaves = 40;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        SettingsStore store(path_);
        bool ok = store.IsPersistent();
        for (int i = 1; i <= kSaves; ++i) {
            store.SetInt("Counter", i);
            store.SetString("Key" + std::to_string(i), "saved");
            // Save comes before `&& ok` so that it still runs after an earlier save has failed.
            ok = store.Save() && ok;
        }
        // Changes after the last save: the kill must not make them appear.
        store.SetInt("Counter", -1);
        store.SetString("Unsaved", "x");
        store.DeleteKey("Key1");
        const char report = ok ? 'y' : 'n';
        // The byte is sent after the unsaved changes, so the parent cannot kill the child before
        // they are made.
        if (write(ready[1], &report, 1) != 1) _exit(2);
        // Waiting here keeps the store open until SIGKILL, so its destructor does not run and
        // nothing is closed in an orderly way.
        for (;;) pause();
    }
    ASSERT_GT(pid, 0) << "fork failed";
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking for good.
    close(ready[1]);
    char report = 0;
    const bool reported = read(ready[0], &report, 1) == 1;
    // Killing and reaping come before the assertions, since a failed ASSERT returns at once and
    // would leave the child paused.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(reported);
    ASSERT_EQ(report, 'y') << "a save failed in the writer";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(RawDb(path_).Text("PRAGMA integrity_check"), "ok");
    SettingsStore store(path_);
    EXPECT_EQ(store.GetInt("Counter", 0), kSaves);
    // Includes Key1, whose deletion was not saved.
    for (int i = 1; i <= kSaves; ++i) EXPECT_EQ(store.GetString("Key" + std::to_string(i)), "saved") << i;
    EXPECT_FALSE(store.HasKey("Unsaved"));
    // Counter plus the 40 saved keys, 41 in all; a leftover "Unsaved" row would raise it.
    EXPECT_EQ(store.Count(), 1u + kSaves);
}

TEST_F(SettingsStoreTest, DeletionsReachTheFileOnlyWhenSaved) {
    {
        SettingsStore store(path_);
        store.SetInt("Currency", 10000);
        store.SetInt("Laps", 3);
        store.SetString("ShareLastDate", "2024-05-01");
        ASSERT_TRUE(store.Save());

        // Takes effect in the store at once, as the next two checks show, while the file keeps its
        // three rows.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Currency"));
        EXPECT_EQ(store.Count(), 0u);
        // Not saved: dropping the store leaves the file as it was.
    }
    {
        SettingsStore store(path_);
        EXPECT_EQ(store.Count(), 3u);
        // Order matters within one save: the wipe must remove the three old rows but not the
        // Currency set after it, even though the key is the same.
        store.DeleteAll();
        store.SetInt("Currency", 10000);  // a fresh wallet written in the same save
        store.SetInt("Laps", 5);
        store.DeleteKey("Laps");  // set and deleted again before the save
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(path_);
        // Currency alone is left: Laps was in the file as 3, was wiped, set to 5 and then deleted.
        EXPECT_EQ(store.Count(), 1u);
        EXPECT_EQ(store.GetInt("Currency", 0), 10000);
        store.DeleteKey("Currency");
        ASSERT_TRUE(store.Save());
    }
    // A new store reads the file again, which shows that a single-key deletion was written too.
    EXPECT_EQ(SettingsStore(path_).Count(), 0u);
}

TEST_F(SettingsStoreTest, AReadOfAnotherTypeAnswersTheReadersDefault) {
    auto writeAll = [](SettingsStore& store) {
        store.SetInt("i", 7);
        store.SetFloat("f", 2.5f);
        store.SetString("s", "seven");
        store.SetInt("retyped", 1);
        store.SetString("retyped", "now text");  // replaces the int at once
    };
    // Number types are not converted into each other: "i" holds 7, yet GetFloat answers the
    // default -1.0, and "f" holds 2.5 but GetInt answers -1.
    auto check = [](const SettingsStore& store, const char* where) {
        SCOPED_TRACE(where);
        struct Case {
            const char* key;
            int i;
            float f;
            const char* s;
        };
        // Expected reads with defaults -1, -1.0 and "dflt".
        for (const Case& c : {Case{"i", 7, -1.0f, "dflt"}, Case{"f", -1, 2.5f, "dflt"}, Case{"s", -1, -1.0f, "seven"},
                              Case{"retyped", -1, -1.0f, "now text"}, Case{"absent", -1, -1.0f, "dflt"}}) {
            EXPECT_EQ(store.GetInt(c.key, -1), c.i) << c.key;
            EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.f) << c.key;
            EXPECT_EQ(store.GetString(c.key, "dflt"), c.s) << c.key;
            // HasKey looks at presence, not type, so it is true for a key whose typed read gave
            // the default.
            EXPECT_EQ(store.HasKey(c.key), std::string(c.key) != "absent") << c.key;
        }
    };
    // A store made without a path works in memory. Running the same table on it and on the
    // reopened file shows that saving and loading do not change the typing rules.
    SettingsStore memory;
    writeAll(memory);
    check(memory, "in memory");

    {
        SettingsStore store(path_);
        writeAll(store);
        ASSERT_TRUE(store.Save());
    }
    check(SettingsStore(path_), "reopened file");
}

TEST_F(SettingsStoreTest, NonFiniteFloatsDoNotBreakSaving) {
    {
        LogCapture log;
        SettingsStore store(path_);
        store.SetFloat("nan", 1.0f);
        // The NaN is refused with a warning and the earlier 1.0 stays. SQLite turns a bound NaN
        // into NULL, so it could not come back as a float.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store.GetFloat("nan"), 1.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "NaN"));
        // Infinity, unlike NaN, is accepted and must survive the save and reopening.
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(path_);
    EXPECT_EQ(store.GetFloat("nan"), 1.0f);
    EXPECT_TRUE(std::isinf(store.GetFloat("inf")));
}

TEST_F(SettingsStoreTest, OpensTheNamedFileLiterallyCreatingFolders) {
    // Nested folders that do not exist yet.
    const std::string nested = folder_.File("a/b/c/settings.db");
    {
        // Opening the store has to create a, b and c itself; the test makes none of them.
        SettingsStore store(nested);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("k", 1);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(SettingsStore(nested).GetInt("k"), 1);

    // A relative name that reads like an SQLite URI is a plain file name in the current folder.
    const fs::path before = fs::current_path();
    // The name below is relative, so the current folder decides where the file lands.
    fs::current_path(folder_.Path());
    {
        SettingsStore store("file:uri.db?mode=memory");
        store.SetInt("k", 2);
        EXPECT_TRUE(store.Save());
    }
    // The current folder belongs to the whole process, and this one is deleted at the end of the
    // test, so it is put back before the check.
    fs::current_path(before);
    // Read as a URI, mode=memory would give a database without any file, so a regular file of that
    // exact name proves the literal reading.
    EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "file:uri.db?mode=memory"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // A real database with enough pages that cutting it leaves the header readable.
    auto makeTruncated = [](const std::string& path) {
        {
            SettingsStore store(path);
            // 400 values of 300 bytes come to 120,000 bytes, spread over many pages.
            for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
            if (!store.Save()) return;
        }
        // Runs after the inner scope has closed the store, so that the cut is made on a finished
        // file.
        fs::resize_file(path, fs::file_size(path) / 2);
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything and take
        // the path as their argument.
        void (*make)(const std::string& path);
        const char* movedSuffix;
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a') + "not a database"); },
         ".damaged"},
        {"garbage beside a stale WAL",
         [](const std::string& p) {
             // Opens like SQLite's 16-byte header, but the last of those bytes is a space where
             // the format has a zero byte.
             WriteBytes(p, "SQLite format 3 but not really");
             WriteBytes(p + "-wal", std::string(4096, '\x01'));
         },
         ".damaged"},
        {"truncated database", makeTruncated, ".damaged"},
        {"another program's database",
         [](const std::string& p) { RawDb(p).Exec("CREATE TABLE scores (name TEXT, points INTEGER)"); }, ".damaged"},
        {"settings table of another layout",
         [](const std::string& p) { RawDb(p).Exec("CREATE TABLE settings (name TEXT, data BLOB)"); }, ".damaged"},
        {"an earlier damaged copy is kept",
         [](const std::string& p) {
             // The usual name is already taken, so the new copy must go to ".damaged-2" and leave
             // this one alone.
             WriteBytes(p + ".damaged", "the first damaged copy");
             WriteBytes(p, "garbage");
         },
         ".damaged-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the moved copies of one case from changing the suffix expected
        // in the next.
        TempFolder folder;
        const std::string path = folder.File("settings.db");
        c.make(path);
        // These bytes must be read before a store opens the path, because opening moves the file
        // away and puts a new one there. ReadBytes gives an empty string for a file that is
        // missing.
        const std::string damaged = ReadBytes(path);
        const std::string earlierCopy = ReadBytes(path + ".damaged");
        const bool hadWal = fs::exists(path + "-wal");
        const std::string wal = ReadBytes(path + "-wal");
        ASSERT_FALSE(damaged.empty());

        LogCapture log;
        {
            SettingsStore store(path);
            const std::string moved = path + c.movedSuffix;
            EXPECT_TRUE(log.Contains(LogLevel::Error, path + " is not a usable settings database")) << log.Dump();
            EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + moved)) << log.Dump();
            // Kept byte for byte (compared as a flag: the bytes make no readable message).
            EXPECT_TRUE(ReadBytes(moved) == damaged);
            // The WAL has to move together with its database; left behind, it would sit beside the
            // fresh file as if it belonged to it.
            if (hadWal) {
                EXPECT_TRUE(fs::exists(moved + "-wal") && ReadBytes(moved + "-wal") == wal);
            }
            if (std::string(c.movedSuffix) != ".damaged") {
                EXPECT_TRUE(ReadBytes(path + ".damaged") == earlierCopy);
            }

            // The replacement is an ordinary file-backed store at the original path, empty and
            // writable straight away.
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.Count(), 0u);
            store.SetInt("Currency", 10000);
            EXPECT_TRUE(store.Save());
        }
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Currency"), 10000);
        // The capture also covers the reopening, so a count of one shows that the new file was
        // accepted without a second move.
        EXPECT_EQ(log.Count("is not a usable settings database"), 1) << log.Dump();
    }
}

TEST_F(SettingsStoreTest, AnUnusableLocationLeavesTheStoreWorkingInMemory) {
    // A regular file used as a parent folder: no folder can be created beneath it.
    WriteBytes(folder_.File("plain-file"), "x");
    fs::create_directory(folder_.File("a-folder"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"folder cannot be created", folder_.File("plain-file/zem/settings.db")},
        {"the name is a folder", folder_.File("a-folder")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SettingsStore store(c.path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.path)) << log.Dump();
        store.SetInt("Currency", 42);
        EXPECT_EQ(store.GetInt("Currency"), 42);
        // Save reports that nothing reached a file, and the value in memory stays as it was.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("Currency"), 42);
    }
    // Unlike a damaged database, what stands in the way is neither moved nor replaced.
    EXPECT_EQ(ReadBytes(folder_.File("plain-file")), "x");
    EXPECT_TRUE(fs::is_directory(folder_.File("a-folder")));
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheSavedValuesReadable) {
    // Two ways a location stops taking writes: the folder's permission bits (root writes
    // through those, so that case needs a normal user) and folders standing where the WAL
    // journal and its index must go (which stops anyone, root included).
    const std::string wal = path_ + "-wal", shm = path_ + "-shm";
    const struct {
        const char* name;
        bool needsNormalUser;
        std::function<void()> block, unblock;
    } cases[] = {
        {"read-only folder", true,
         [&] {
             // Read and search permission still let the database be opened, but no file can be
             // created beside it.
             fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
             fs::permissions(path_, fs::perms::owner_read);
         },
         [&] {
             fs::permissions(folder_.Path(), fs::perms::owner_all);
             fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"journal blocked by folders", false,
         [&] {
             // A folder under the journal's name cannot be opened as a file, so the store cannot
             // use the WAL there.
             fs::create_directory(wal);
             fs::create_directory(shm);
         },
         [&] {
             fs::remove(wal);
             fs::remove(shm);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNormalUser && geteuid() == 0) {
            std::printf("[   NOTE   ] %s: skipped as root (root writes through permission bits)\n", c.name);
            continue;
        }
        // Each case starts from a new database, not from the one the previous case left.
        fs::remove(path_);
        {
            SettingsStore store(path_);
            store.SetInt("Currency", 777);
            // The scope then closes the store. SQLite removes the WAL and its index when the last
            // connection closes cleanly, which frees both names for the blocking folders.
            ASSERT_TRUE(store.Save());
        }
        c.block();
        LogCapture log;
        {
            SettingsStore store(path_);
            // Not persistent, yet the saved 777 is still loaded: changes work in memory while Save
            // fails.
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("Currency"), 777);
            store.SetInt("Currency", 778);
            EXPECT_EQ(store.GetInt("Currency"), 778);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, path_)) << log.Dump();
        // Being unable to write is not damage, so the good file must stay where it is.
        EXPECT_FALSE(log.Contains("moved it to"));
        // Has to happen before the folder is cleaned up, since entries cannot be removed from a
        // read-only folder. The checks since block() are EXPECTs, which do not return early, so a
        // failing one does not skip this.
        c.unblock();
        // 778 lived in memory alone; the file still has the value saved before the block.
        EXPECT_EQ(SettingsStore(path_).GetInt("Currency"), 777);
    }
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    // With no busy timeout, the save below fails at once instead of waiting for the lock.
    SettingsStore store(path_, /*busyTimeoutMs=*/0);
    store.SetInt("Currency", 1);
    ASSERT_TRUE(store.Save());

    RawDb other(path_);
    // In WAL mode a write lock does not stop readers, so the file can still be opened and read
    // once the save has failed.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // holds the write lock
    store.SetInt("Currency", 2);
    // Queued after the new Currency, so a later successful save must end with no Currency at all,
    // neither 1 nor 2.
    store.DeleteAll();
    store.SetString("After", "delete-all");
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "saving " + path_ + " failed")) << log.Dump();
    }
    EXPECT_EQ(store.GetString("After"), "delete-all");
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    EXPECT_EQ(SettingsStore(path_).GetInt("Currency"), 1) << "the failed save must not have written anything";

    // No value is set again before this call: the changes left from the failed save are what it
    // writes, with the wipe ahead of "After".
    ASSERT_TRUE(store.Save());
    SettingsStore reopened(path_);
    EXPECT_FALSE(reopened.HasKey("Currency"));
    EXPECT_EQ(reopened.GetString("After"), "delete-all");
}

}  // namespace
}  // namespace engine
