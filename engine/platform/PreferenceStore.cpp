#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Statements with bound parameters only: keys and values never become SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void Text(int i, std::string_view s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr int KindText = 0;
constexpr int KindInt = 1;

std::unique_ptr<PreferenceStore>& MainSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
    if (!Open()) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        Log::Error("The preference store {} cannot be opened; values are kept in memory only", path_);
    }
}

PreferenceStore::~PreferenceStore() {
    if (hasPendingChanges() && db_) Flush();
    if (db_) sqlite3_close(db_);
}

PreferenceStore& PreferenceStore::main() {
    auto& slot = MainSlot();
    const std::string wanted = (std::filesystem::path(Application::dataPath()) / FileName).string();
    if (!slot || slot->path() != wanted) {
        slot.reset();  // commits what the previous folder's store still holds
        slot = std::make_unique<PreferenceStore>(wanted);
    }
    // Commit what is pending when the application ends, while logging still works.
    static const int quitHook = Application::quitting.Add([] {
        if (auto& s = MainSlot(); s && s->hasPendingChanges()) s->Flush();
    });
    (void)quitHook;
    return *slot;
}

bool PreferenceStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error("Preference store {}: {}", path_, error ? error : sqlite3_errmsg(db_));
    sqlite3_free(error);
    return false;
}

bool PreferenceStore::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value)"))
        return false;
    Statement read(db_, "SELECT key, kind, value FROM preferences");
    if (!read) return false;
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        const std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(read.get(), 0)));
        if (sqlite3_column_int(read.get(), 1) == KindInt) {
            committed_[key] = static_cast<int32_t>(sqlite3_column_int64(read.get(), 2));
        } else {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 2));
            committed_[key] =
                std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(read.get(), 2)));
        }
    }
    return rc == SQLITE_DONE;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto p = pending_.find(key);
    if (p != pending_.end()) return p->second ? &*p->second : nullptr;
    if (deleteAll_) return nullptr;
    auto c = committed_.find(key);
    return c == committed_.end() ? nullptr : &c->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = Find(key);
    if (const auto* i = v ? std::get_if<int32_t>(v) : nullptr) return *i;
    return defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    pending_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    pending_.clear();
    deleteAll_ = true;
}

bool PreferenceStore::Flush() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        Log::Error("The preference store {} is not open; {} changes are not saved", path_, pending_.size());
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (deleteAll_) ok = Exec("DELETE FROM preferences");
    {
        Statement put(db_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
        ok = ok && put && remove;
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_stmt* s;
            if (it->second) {
                s = put.get();
                put.Text(1, it->first);
                if (const auto* text = std::get_if<std::string>(&*it->second)) {
                    sqlite3_bind_int(s, 2, KindText);
                    put.Text(3, *text);
                } else {
                    sqlite3_bind_int(s, 2, KindInt);
                    sqlite3_bind_int64(s, 3, std::get<int32_t>(*it->second));
                }
            } else {
                s = remove.get();
                remove.Text(1, it->first);
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        if (!ok) Log::Error("Preference store {}: {}", path_, sqlite3_errmsg(db_));
    }
    if (!ok || !Exec("COMMIT")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (deleteAll_) committed_.clear();
    for (auto& [key, value] : pending_) {
        if (value)
            committed_.insert_or_assign(key, std::move(*value));
        else
            committed_.erase(key);
    }
    pending_.clear();
    deleteAll_ = false;
    return true;
}

}  // namespace engine
