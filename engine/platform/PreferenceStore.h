#pragma once
// The key-value preference store: text and integer values by key in an SQLite database in the
// user data folder. Changes are kept in memory until Flush() commits them together in one
// transaction, so a crash or a power loss leaves either the old values or all of the new.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    // Opens (creating when needed) the database at `path`. A store that cannot be opened
    // logs why and keeps values in memory only; its Flush() reports failure.
    explicit PreferenceStore(std::string path);
    // Commits what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the user data folder ("preferences.sqlite" under Application::dataPath()),
    // opened on first use and reopened when the data folder changes.
    static PreferenceStore& main();
    static constexpr const char* FileName = "preferences.sqlite";

    bool HasKey(std::string_view key) const;
    // A value of the other kind reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending change in one transaction; false, with an error line, when the
    // database cannot take them (the changes stay pending for the next try).
    bool Flush();
    bool hasPendingChanges() const { return deleteAll_ || !pending_.empty(); }
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // How long a commit waits for another connection's lock.
    static constexpr int BusyTimeoutMs = 250;

private:
    using Value = std::variant<std::string, int32_t>;
    const Value* Find(std::string_view key) const;
    bool Open();
    bool Exec(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> committed_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
    bool deleteAll_ = false;
};

}  // namespace engine
