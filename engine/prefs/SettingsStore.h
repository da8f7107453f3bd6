#pragma once
// The game's persistent key-value settings: ints, floats and strings under UTF-8 keys.
// Reads and writes go to an in-memory copy; Save writes every change made since the last
// save to one SQLite file (WAL journal, one table of typed rows) in one transaction.
// A file that is not a usable settings database is moved aside and a fresh one started;
// a location that cannot be opened or written leaves the store working in memory only.
// Main thread only (like every engine service); no method throws or crashes on bad input.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    /// How long a save waits for another connection's write lock before failing, in ms.
    static constexpr int kDefaultBusyTimeoutMs = 1000;

    /// An in-memory store: nothing is written anywhere, Save always succeeds.
    SettingsStore();
    /// Opens (creating folders and file as needed) the settings database at `path`, loads every
    /// row and keeps it open for saves. Never fails: a damaged file is moved aside next to
    /// itself and a fresh store starts; an unusable location logs an error and the store keeps
    /// working in memory (IsPersistent() false, Save() answers false).
    explicit SettingsStore(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored value, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Sets the value (replacing one of any type); readable at once, written by the next Save.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Removes every key (of every subsystem); the file loses them at the next Save.
    void DeleteAll();

    /// Writes every change since the last successful save in one transaction. Answers true when
    /// all of them are in the file (or this is an in-memory store). On failure the error is
    /// logged, the file keeps its last saved state and the changes stay pending for the next
    /// save. Changes never saved are lost when the store is destroyed.
    bool Save();

    /// True while the store is backed by its file.
    bool IsPersistent() const { return db_ != nullptr; }
    /// The file this store was asked to use (absolute); empty for an in-memory store.
    const std::string& Path() const { return path_; }
    /// Number of keys held.
    std::size_t Count() const { return values_.size(); }

private:
    // Transparent hashing so a lookup with a string_view or const char* key does not allocate.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class OpenResult { Ok, Damaged, Unavailable };

    void OpenFile(int busyTimeoutMs);
    OpenResult TryOpen(int busyTimeoutMs, std::string& reason);
    OpenResult Failure(int rc, bool compiling, std::string& reason) const;
    OpenResult PrepareStatements(std::string& reason);
    OpenResult LoadRows(std::string& reason);
    void SetCloseTidiesUp(bool tidy);
    bool MoveAside(std::string& movedTo, std::string& reason);
    void LoadReadOnly();
    void CloseDb();
    bool WriteChanges();
    template <class T>
    void Set(std::string_view key, T&& value);
    void MarkChanged(std::string_view key);

    ValueMap values_;
    KeySet changed_;                 ///< keys set or deleted since the last save
    bool deleteAllPending_ = false;  ///< a DeleteAll since the last save
    bool fileWanted_ = false;        ///< constructed with a path (Save without a file is a failure)
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
