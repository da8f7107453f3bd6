#include "engine/prefs/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The type check is spelled with OR: "type IN (...)" builds a temporary table for every row
// written and made a save of 100 keys some thirty times slower.
constexpr const char* kCreateTable =
    "CREATE TABLE settings ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";

// The journal files that belong to a database file and must travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " [" + std::to_string(rc) + "]";
}

// Runs a statement that answers one text column (a pragma) and returns its first row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))};
}

// "file:" URI of an absolute path, every byte outside the unreserved set percent-encoded so
// that no part of the name can read as a URI parameter.
std::string FileUri(const std::string& absolutePath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool PathTaken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::string& path, int busyTimeoutMs) : fileWanted_(true) {
    std::error_code ec;
    fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, ec);
    if (path.empty() || ec) {
        Log::Error(
            Format("Settings: no usable file name \"{0}\"; settings stay in memory and will not be saved", path));
        return;
    }
    // An absolute name never starts with "file:", so SQLite (built to accept URIs in plain
    // names) cannot read a name from the environment or the command line as a URI with options.
    path_ = absolute.string();
    OpenFile(busyTimeoutMs);
}

SettingsStore::~SettingsStore() { CloseDb(); }

void SettingsStore::OpenFile(int busyTimeoutMs) {
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error(Format(
            "Settings: cannot create the folder {0} for {1} ({2}); settings stay in memory and will not be saved",
            folder.string(), path_, ec.message()));
        return;
    }

    std::string reason;
    OpenResult result = TryOpen(busyTimeoutMs, reason);
    if (result == OpenResult::Damaged) {
        CloseDb();
        values_.clear();
        std::string movedTo, moveError;
        if (!MoveAside(movedTo, moveError)) {
            Log::Error(
                Format("Settings: {0} is not a usable settings database ({1}) and could not be moved aside ({2}); "
                       "settings stay in memory and will not be saved",
                       path_, reason, moveError));
            return;
        }
        Log::Error(
            Format("Settings: {0} is not a usable settings database ({1}); moved it to {2} and started a fresh store",
                   path_, reason, movedTo));
        result = TryOpen(busyTimeoutMs, reason);
    }
    if (result != OpenResult::Ok) {
        CloseDb();
        values_.clear();
        Log::Error(Format("Settings: cannot open or write {0} ({1}); settings stay in memory and will not be saved",
                          path_, reason));
        LoadReadOnly();
    }
}

SettingsStore::OpenResult SettingsStore::Failure(int rc, bool compiling, std::string& reason) const {
    reason = ErrorText(db_, rc);
    // Our statements fail to compile against a settings table of another layout.
    if (compiling && rc == SQLITE_ERROR) {
        reason = "the settings table has another layout: " + reason;
        return OpenResult::Damaged;
    }
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

SettingsStore::OpenResult SettingsStore::TryOpen(int busyTimeoutMs, std::string& reason) {
    auto failed = [&](int rc) { return Failure(rc, false, reason); };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // Until the file has proved sound, closing must leave it as found: no checkpoint into it
    // and no removal of a WAL file that may hold the last saves.
    SetCloseTidiesUp(false);

    // A garbage file shows itself on this first read of the header, a truncated or partly
    // overwritten one in the page check.
    std::string text;
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return failed(rc);
    if (text != "ok") {
        reason = "integrity check: " + text;
        return OpenResult::Damaged;
    }

    // Schema: our table, or an empty database to create it in. Another program's database is
    // not ours to write into.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr)) !=
        SQLITE_OK)
        return failed(rc);
    bool haveTable = false;
    std::string otherTable;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string_view name = ColumnText(st, 0);
        if (name == "settings")
            haveTable = true;
        else if (otherTable.empty())
            otherTable = name;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc);
    if (!haveTable && !otherTable.empty()) {
        reason = "it holds table \"" + otherTable + "\" and no settings table";
        return OpenResult::Damaged;
    }
    if (haveTable) {
        if (OpenResult r = PrepareStatements(reason); r != OpenResult::Ok) return r;
        if (OpenResult r = LoadRows(reason); r != OpenResult::Ok) return r;
    }

    // The first writes: only now is the file known to be ours.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc);
    if (text != "wal") Log::Warning(Format("Settings: {0} runs in journal mode \"{1}\", not WAL", path_, text));
    // WAL with synchronous=NORMAL: a commit has been written into the WAL file (the operating
    // system's page cache) when it returns, so a process that dies right after Save, even by
    // SIGKILL, loses nothing; only a power cut or kernel crash can drop the latest saves (never
    // corrupt the file), because the WAL is synced at checkpoints rather than at every commit.
    // FULL would close that gap too at about eight times the cost of a commit.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    if (!haveTable) {
        if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
        if (OpenResult r = PrepareStatements(reason); r != OpenResult::Ok) return r;
    }
    SetCloseTidiesUp(true);
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::PrepareStatements(std::string& reason) {
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {{kUpsert, &upsert_}, {kDeleteOne, &deleteOne_}, {kDeleteAll, &deleteAll_}};
    for (const auto& [sql, stmt] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return Failure(rc, true, reason);
    }
    return OpenResult::Ok;
}

void SettingsStore::SetCloseTidiesUp(bool tidy) {
    int persistWal = tidy ? 0 : 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, tidy ? 0 : 1, nullptr);
}

SettingsStore::OpenResult SettingsStore::LoadRows(std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &st, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, true, reason);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            Log::Warning(Format("Settings: {0} has a row whose key is not text; ignored", path_));
            continue;
        }
        std::string key(ColumnText(st, 0));
        std::string_view type = ColumnText(st, 1);
        const int valueType = sqlite3_column_type(st, 2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_.insert_or_assign(std::move(key), Value(std::in_place_type<int>, static_cast<int>(v)));
                continue;
            }
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            values_.insert_or_assign(
                std::move(key), Value(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(st, 2))));
            continue;
        } else if (type == "string" && valueType == SQLITE_TEXT) {
            values_.insert_or_assign(std::move(key), Value(std::in_place_type<std::string>, ColumnText(st, 2)));
            continue;
        }
        Log::Warning(Format("Settings: {0} holds key \"{1}\" with a value that is not a valid {2}; ignored", path_, key,
                            std::string(type)));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? OpenResult::Ok : Failure(rc, false, reason);
}

bool SettingsStore::MoveAside(std::string& movedTo, std::string& reason) {
    // The journal files go with it: a stale WAL left beside a fresh database would be
    // replayed into it on the next open.
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = path_ + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        bool taken = PathTaken(target);
        for (const char* companion : kCompanions) taken = taken || PathTaken(target + companion);
        if (taken) continue;

        std::error_code ec;
        fs::rename(path_, target, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        for (const char* companion : kCompanions) {
            if (!PathTaken(path_ + companion)) continue;
            fs::rename(path_ + companion, target + companion, ec);
            if (ec) {
                reason = "moved the file to " + target + " but not its " + companion + " file: " + ec.message();
                return false;
            }
        }
        movedTo = target;
        return true;
    }
    reason = "every name " + path_ + ".damaged-N is taken";
    return false;
}

void SettingsStore::LoadReadOnly() {
    // The folder or file refuses writes; the values saved earlier can still be shown. A plain
    // read-only open needs the WAL index (-shm) to exist or be creatable; when the folder
    // refuses that too, the file is read as immutable, which is exact once no WAL is left.
    if (!PathTaken(path_)) return;
    const struct {
        std::string name;
        int flags;
    } attempts[] = {{path_, SQLITE_OPEN_READONLY},
                    {FileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : attempts) {
        std::string reason;
        const bool loaded =
            sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK && LoadRows(reason) == OpenResult::Ok;
        CloseDb();
        if (loaded) {
            Log::Info(Format("Settings: read {0} keys from {1}; changes stay in memory", values_.size(), path_));
            return;
        }
        values_.clear();
    }
}

void SettingsStore::CloseDb() {
    for (sqlite3_stmt** st : {&upsert_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    // sqlite3_open_v2 hands out a handle even when it fails; it must be closed as well.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a NaN as NULL, which the table refuses: it would fail every later save.
    if (std::isnan(value)) {
        Log::Warning(Format("Settings: SetFloat(\"{0}\") was given NaN; the key is left unchanged", key));
        return;
    }
    Set(key, Value(std::in_place_type<float>, value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

template <class T>
void SettingsStore::Set(std::string_view key, T&& value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::forward<T>(value));
    else
        it->second = std::forward<T>(value);
    MarkChanged(key);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChanged(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    if (db_) deleteAllPending_ = true;
}

void SettingsStore::MarkChanged(std::string_view key) {
    // Without a file there is nothing to write later.
    if (db_ && changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool SettingsStore::Save() {
    if (!db_) return !fileWanted_;
    if (changed_.empty() && !deleteAllPending_) return true;
    if (!WriteChanges()) return false;
    changed_.clear();
    deleteAllPending_ = false;
    return true;
}

bool SettingsStore::WriteChanges() {
    auto fail = [&](std::string_view step) {
        // Read the message before the rollback replaces it.
        const std::string error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error(Format("Settings: saving {0} failed while {1} ({2}); the changes stay in memory for the next save",
                          path_, step, error));
        return false;
    };
    auto run = [](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    };

    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("starting the transaction");
    if (deleteAllPending_ && !run(deleteAll_)) return fail("deleting every key");
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        sqlite3_stmt* st = it == values_.end() ? deleteOne_ : upsert_;
        // The key and value outlive the step, so SQLite need not copy them.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text(st, 2, "string", 6, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (!run(st)) return fail(Format("writing key \"{0}\"", key));
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("committing");
    return true;
}

}  // namespace engine
