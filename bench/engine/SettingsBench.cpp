// Settings store: integer reads from the in-memory copy and one save of 100 changed keys,
// each beside its baseline (a plain unordered_map lookup; a raw SQLite transaction of 100
// upserts on the same kind of file).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prefs/Settings.h"
#include "engine/prefs/SettingsStore.h"

namespace {

// Keys of the kind the game stores (the ones it reads every frame are among them).
const char* const kReadKeys[] = {"Currency",  "CurrentModeType", "CurrentModeLevel",   "power",
                                 "BGM_MUTED", "FX_MUTED",        "VibrateToggleState", "PrivacyWnd"};
constexpr int kReadKeyCount = sizeof(kReadKeys) / sizeof(kReadKeys[0]);
constexpr int kSavedKeys = 100;

// Temporary folder that lives as long as the object. Declare it before whatever opens a file
// inside: locals are destroyed in reverse order, so the file is closed before the folder is
// deleted.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; on failure path_ stays empty and Ok() reports it.
        std::string pattern = (std::filesystem::temp_directory_path() / "zem-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }
    bool Ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

void FillReadKeys(engine::SettingsStore& store) {
    // Values run from 1 to 8, so no stored key reads back as the 0 that the benchmarks pass as
    // default.
    for (int i = 0; i < kReadKeyCount; ++i) store.SetInt(kReadKeys[i], i + 1);
    // Padding to the size of a played-in store (one key per bought vehicle and track).
    for (int i = 0; i < 40; ++i) store.SetInt("Vehicle" + std::to_string(i), 1);
}

void BM_SettingsStoreGetInt(benchmark::State& state) {
    engine::SettingsStore store;
    FillReadKeys(store);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(kReadKeys[i], 0));
        i = (i + 1) % kReadKeyCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsStoreGetInt);

void BM_SettingsFacadeGetInt(benchmark::State& state) {
    auto store = std::make_unique<engine::SettingsStore>();
    FillReadKeys(*store);
    engine::Settings::Use(std::move(store));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Settings::GetInt(kReadKeys[i], 0));
        i = (i + 1) % kReadKeyCount;
    }
    state.SetItemsProcessed(state.iterations());
    // The facade is reached through static calls, so the store must be taken out again or it would
    // stay installed for benchmarks that run later.
    engine::Settings::Use(nullptr);
}
BENCHMARK(BM_SettingsFacadeGetInt);

// Baseline: the same lookups in a plain map keyed by ready-made strings.
void BM_BaselineUnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    std::vector<std::string> keys(kReadKeys, kReadKeys + kReadKeyCount);
    for (int i = 0; i < kReadKeyCount; ++i) map[keys[i]] = i + 1;
    // Together with the line above this gives the same 48 entries as FillReadKeys (8 read keys, 40
    // padding keys); change both together or the two sides no longer search equally large tables.
    for (int i = 0; i < 40; ++i) map["Vehicle" + std::to_string(i)] = 1;
    int i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        i = (i + 1) % kReadKeyCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BaselineUnorderedMapFind);

std::vector<std::string> SavedKeyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kSavedKeys; ++i) keys.push_back("Key" + std::to_string(i));
    return keys;
}

void BM_SettingsSave100ChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    engine::SettingsStore store(folder.File("settings.db"));
    if (!folder.Ok() || !store.IsPersistent()) {
        state.SkipWithError("no settings file");
        return;
    }
    const std::vector<std::string> keys = SavedKeyNames();
    int round = 0;
    for (auto _ : state) {
        // Only Save() is timed. The new round number gives every key a value it did not hold at
        // the previous save, all 1 in the first round and all 2 in the second; repeating a value
        // would leave no changed keys.
        state.PauseTiming();
        ++round;
        for (const std::string& key : keys) store.SetInt(key, round);
        state.ResumeTiming();
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
// Wall time, because waiting for the disk does not show up as CPU time.
BENCHMARK(BM_SettingsSave100ChangedKeys)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the bare SQLite work of such a save on a file set up the same way.
void BM_BaselineRawSqliteTransaction100Upserts(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // The chain stops at the first step that fails, so the later calls never run on an unopened
    // database or a missing table.
    const bool ready =
        folder.Ok() &&
        sqlite3_open_v2(folder.File("raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"
                     " WITHOUT ROWID",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings (key, type, value) VALUES (?1, 'int', ?2)"
                           " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr) == SQLITE_OK;
    if (!ready) {
        state.SkipWithError("raw database not set up");
    } else {
        const std::vector<std::string> keys = SavedKeyNames();
        int round = 0;
        for (auto _ : state) {
            ++round;
            // Without an explicit transaction SQLite would commit each of the 100 upserts on its
            // own. IMMEDIATE takes the write lock here, not at the first upsert.
            bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            for (const std::string& key : keys) {
                // SQLITE_STATIC makes SQLite keep the pointer without copying the text, which
                // holds because keys outlives every step.
                sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                sqlite3_bind_int(upsert, 2, round);
                // The call stands left of && so that it still runs after an earlier failure; ok
                // stays false once a step has failed.
                ok = sqlite3_step(upsert) == SQLITE_DONE && ok;
                // A stepped statement must be reset before values can be bound for the next key.
                sqlite3_reset(upsert);
            }
            ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
            if (!ok) state.SkipWithError("raw transaction failed");
        }
    }
    // Reached on the failure path too: both calls accept null, and a failed open can still leave a
    // handle to close.
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_BaselineRawSqliteTransaction100Upserts)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
