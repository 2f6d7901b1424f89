#pragma once
// The key-value preference store: text and integer values by key in an SQLite database in the
// user data folder. Changes are kept in memory until Flush() commits them together in one
// transaction, so a crash or a power loss leaves either the old values or all of the new.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<std::string, int32_t>;

    // How much of the database this store reaches.
    enum class Access {
        ReadWrite,
        ReadOnly,    // the values are read; Flush() fails
        MemoryOnly,  // nothing could be read; Flush() fails
    };

    // Opens (creating when needed) the database at `path`. When it cannot be opened for
    // writing the store opens it read-only so the values still read; a damaged database (or
    // one whose table is not ours) is moved aside under a dated name, what can still be read
    // from it is carried into a new one. `readOnlyReason` non-empty: open read-only at once,
    // for that reason. Every case is logged; problem() says why the store cannot write.
    explicit PreferenceStore(std::string path, std::string readOnlyReason = {});
    // Commits what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the user data folder ("preferences.sqlite" under Application::dataPath()),
    // opened on first use and reopened when the data folder changes. It holds the folder's
    // lock: while another process holds it, the store is read-only. A store that cannot
    // write is shown to the player through Dialog (play on without saving, or quit).
    static PreferenceStore& Get();
    static constexpr const char* FileName = "preferences.sqlite";

    bool HasKey(std::string_view key) const;
    // A value of the other kind reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    // The value under a key, whatever its kind.
    std::optional<Value> Get(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void Set(std::string_view key, const Value& value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Keys starting with `prefix`, sorted.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    // Keeps `value` under "<prefix>.<UTC date and time>" and commits it, unless one of that
    // prefix's backups holds it already. At most MaxBackups stay: the oldest of those that
    // `readable` refuses go first, a readable one only when all are readable. Returns the
    // key holding the value (empty when it could not be kept).
    static constexpr int MaxBackups = 5;
    std::string KeepBackup(std::string_view prefix, const Value& value,
                           const std::function<bool(const Value&)>& readable);

    // Commits every pending change in one transaction; false, with an error line, when the
    // database cannot take them (the changes stay pending for the next try: the store of the
    // data folder tries again when the game goes to the background or quits, and tells the
    // player once). After each commit a copy of every value is kept beside the database
    // (CopySuffix), written whole to a temporary file and renamed into place; a damaged
    // database takes back from it what its own rows no longer give.
    bool Flush();
    static constexpr const char* CopySuffix = ".copy";
    // Why the last commit failed; empty once one succeeds.
    const std::string& writeProblem() const { return writeProblem_; }
    // How many values came back from the kept copy when the database was found damaged.
    int restoredFromCopy() const { return restoredFromCopy_; }
    // How many values a damaged database passed on, the copy's among them.
    int carriedOver() const { return carriedOver_; }
    // Caps the database at `pages` pages, as a full disk would (tests); 0 lifts the cap.
    void LimitPages(int pages);
    bool hasPendingChanges() const { return deleteAll_ || !pending_.empty(); }
    bool isOpen() const { return db_ != nullptr; }
    Access access() const { return access_; }
    // Why the store cannot write; empty when it can.
    const std::string& problem() const { return problem_; }
    // Where a damaged database was moved; empty when none was.
    const std::string& movedAside() const { return movedAside_; }
    const std::string& path() const { return path_; }

    // How long a commit waits for another connection's lock.
    static constexpr int BusyTimeoutMs = 250;

private:
    const Value* Find(std::string_view key) const;
    bool OpenReadWrite();
    bool OpenReadOnly();
    bool ReadAll(std::map<std::string, Value, std::less<>>& into);
    void Close();
    std::string MoveAside();
    bool Exec(const char* sql);
    void Fail(const char* what);
    void OnWriteFailure();
    void WriteCopy();
    int TakeFromCopy(std::map<std::string, Value, std::less<>>& into) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    Access access_ = Access::MemoryOnly;
    std::string problem_;
    std::string movedAside_;
    int lastCode_ = 0;  // the SQLite result of the last failed step
    std::string lastError_;
    std::map<std::string, Value, std::less<>> committed_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
    bool deleteAll_ = false;
    std::string writeProblem_;
    bool toldWriteProblem_ = false;
    bool toldCopyProblem_ = false;
    int restoredFromCopy_ = 0;
    int carriedOver_ = 0;
};

}  // namespace engine
