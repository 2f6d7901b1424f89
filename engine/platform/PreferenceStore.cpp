/*
 * Keeps keyed text and 32-bit integer values in an SQLite file, with memory in front of it.
 * Setters and deletes go into a map of pending changes that lookups consult before the committed
 * values; a flush writes the whole batch in one transaction, then moves it into the committed map
 * and rewrites a checksummed spare copy beside the database. Opening goes down a ladder:
 * read-write, a fresh file filled from a damaged one and the spare, read-only, and at last memory
 * alone. The shared store is bound to the data folder, whose lock is taken before the file is
 * opened.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/TerminationSignals.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Dialog.h"

namespace engine {

namespace {

// Statements with bound parameters only: keys and values never become SQL text.
class Statement {
public:
    // A failed prepare leaves the pointer null, so callers test the object before use; finalizing
    // a null statement does nothing.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need
    // not outlive the call, and the explicit length keeps embedded zero bytes.
    void Text(int i, std::string_view s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// These numbers are stored in the kind column, so changing them would misread existing files.
constexpr int KindText = 0;
constexpr int KindInt = 1;

using Values = std::map<std::string, PreferenceStore::Value, std::less<>>;

// Every row into `into`, as far as the database can be read.
bool ReadRows(sqlite3* db, Values& into, std::string& error, int& code) {
    Statement read(db, "SELECT key, kind, value FROM preferences");
    if (!read) {
        code = sqlite3_extended_errcode(db);
        error = std::string("read: ") + sqlite3_errmsg(db);
        // A table of that name with other columns is not ours: as good as damaged.
        if ((code & 0xff) == SQLITE_ERROR) {
            // Reporting this as "not a database" makes IsDamage true, so the constructor moves the
            // file aside instead of falling back to read-only.
            code = SQLITE_NOTADB;
            error += " (the table is not a preference table)";
        }
        return false;
    }
    int rc;
    // Rows go into the map as they are read, so those before a failure stay there for the caller
    // even though the result is false.
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        const std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(read.get(), 0)));
        if (sqlite3_column_int(read.get(), 1) == KindInt) {
            into[key] = static_cast<int32_t>(sqlite3_column_int64(read.get(), 2));
        } else {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 2));
            into[key] = std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(read.get(), 2)));
        }
    }
    if (rc == SQLITE_DONE) return true;
    code = sqlite3_extended_errcode(db);
    error = std::string("read: ") + sqlite3_errmsg(db);
    return false;
}

// The values of a database opened read-only; true when any could be read. A WAL database in
// a folder we cannot write needs its side files; as an immutable file it reads without them
// (what a crash left in the log is then not seen).
bool ReadFile(const std::string& path, Values& into, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return false;
    }
    // In a URI '?' starts the query, '#' the fragment and '%' an escape, so these are written as
    // hex: "a#b" becomes "a%23b".
    std::string escaped;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    // The plain open comes first because it sees the log; the immutable one is tried only when the
    // first yields no complete read and no rows.
    for (const char* query : {"", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + escaped + query;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : "out of memory";
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // too; closing null does nothing.
            sqlite3_close(db);
            continue;
        }
        // A fresh map per attempt, so a failed first try leaves nothing behind for the second.
        Values values;
        int code = 0;
        const bool complete = ReadRows(db, values, error, code);
        sqlite3_close(db);
        if (complete || !values.empty()) {
            if (!complete) Log::Error("Preference store {}: only part of it can be read ({})", path, error);
            // Values from the file replace those the caller already had under the same key, unlike
            // TakeFromCopy, which only fills gaps.
            for (auto& [key, value] : values) into.insert_or_assign(key, std::move(value));
            return true;
        }
    }
    return false;
}

bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// UTC, sortable, and safe in a file name and a key: 2026-12-29T07-15-00Z.
std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text;
}

struct MainState {
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<DataFolderLock> lock;
};

MainState& Main() {
    static MainState state;
    return state;
}

// Accepting needs no action: the game simply goes on with the store as it is. Declining quits with
// exit code 1.
void QuitOnDecline(DialogResult r) {
    if (r == DialogResult::Decline && Application::current()) Application::current()->Quit(1);
}

void TellThePlayer(const PreferenceStore& store) {
    DialogRequest request;
    request.title = "Progress cannot be saved";
    request.message = "The game cannot write to " + store.path() + ": " + store.problem() +
                      ".\nYou can play on, but nothing from this session will be kept.";
    request.accept = "Play without saving";
    request.decline = "Quit";
    Dialog::Show(request, QuitOnDecline);
}

// A commit failed on a store that can otherwise write (a full disk): the changes stay pending.
void TellWriteProblem(const PreferenceStore& store) {
    DialogRequest request;
    request.title = "Progress cannot be saved";
    request.message = "The game cannot write to " + store.path() + ": " + store.writeProblem() +
                      ".\nYou can play on: the game tries again when it goes to the background or "
                      "quits, but what is not written by then is lost.";
    request.accept = "Play without saving";
    request.decline = "Quit";
    Dialog::Show(request, QuitOnDecline);
}

void TellDamaged(const PreferenceStore& store) {
    DialogRequest request;
    request.title = "Saved progress was damaged";
    std::string message = "The file holding your progress, " + store.path() + ", was damaged. ";
    // The copy is named first: when it supplied at least one value, the player reads about it even
    // if the damaged file gave some as well.
    if (store.restoredFromCopy() > 0)
        message += "Your progress was recovered from the copy kept at the last save.";
    else if (store.carriedOver() > 0)
        message += "What could still be read from it was recovered.";
    else
        message += "Nothing could be recovered from it: the game starts afresh.";
    message += "\nThe damaged file is kept at " + store.movedAside() + ".";
    request.message = std::move(message);
    request.accept = "Play";
    request.decline = "Quit";
    Dialog::Show(request, QuitOnDecline);
}

// Says why a commit failed in the player's terms where SQLite's own words are too terse.
std::string DescribeWriteFailure(int code, const std::string& error, const std::string& path) {
    if ((code & 0xff) == SQLITE_FULL)
        return "there is no room left for it on the disk of " +
               std::filesystem::path(path).parent_path().string() + " (" + error + ")";
    return error;
}

// The kept copy: a header line, then per value "s <key bytes> <value bytes>" or
// "i <key bytes> <number>" on a line followed by the bytes, then "end <count> <hash>" over
// everything before it, so a cut or damaged copy is refused whole.
constexpr std::string_view CopyHeader = "tamsel-preferences-copy 1\n";

// Xor, then multiply, for each byte, wrapping at 64 bits. The constants are part of the copy's
// format: with others, existing copies would fail their check and be refused.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// An integer 42 under "coins" becomes "i 5 42", a newline, "coins" and a newline; the text "Bo"
// under "name" becomes "s 4 2", a newline, "nameBo" and a newline. Since lengths are given, keys
// and values may contain newlines or spaces. An empty map still gives a valid copy with a count of
// 0.
std::string EncodeCopy(const Values& values) {
    std::string out(CopyHeader);
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s " + std::to_string(key.size()) + " " + std::to_string(text->size()) + "\n";
            out += key;
            out += *text;
        } else {
            out += "i " + std::to_string(key.size()) + " " + std::to_string(std::get<int32_t>(value)) + "\n";
            out += key;
        }
        out += '\n';
    }
    char end[64];
    // The hash covers the header and all entries but not this end line, which is why DecodeCopy
    // hashes only up to the start of the line.
    std::snprintf(end, sizeof end, "end %zu %016llx\n", values.size(),
                  static_cast<unsigned long long>(Fnv1a(out)));
    return out + end;
}

// False when the text is not a whole copy.
bool DecodeCopy(std::string_view text, Values& out) {
    if (!text.starts_with(CopyHeader)) return false;
    size_t at = CopyHeader.size();
    auto line = [&](std::string_view& into) {
        const size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) return false;
        into = text.substr(at, nl - at);
        at = nl + 1;
        return true;
    };
    // The number must fill the whole field: "12" passes, "12x" and an empty field do not.
    auto number = [](std::string_view t, auto& v) {
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return ec == std::errc() && end == t.data() + t.size();
    };
    Values values;
    for (;;) {
        const size_t lineStart = at;
        std::string_view head;
        if (!line(head)) return false;
        // The first and last space must differ, so a head has at least three fields: in "i 5 42"
        // they are at 1 and 3, giving "i", "5" and "42".
        const size_t s1 = head.find(' '), s2 = head.rfind(' ');
        if (s1 == std::string_view::npos || s2 == s1) return false;
        const std::string_view kind = head.substr(0, s1);
        const std::string_view first = head.substr(s1 + 1, s2 - s1 - 1), second = head.substr(s2 + 1);
        if (kind == "end") {
            size_t count = 0;
            uint64_t hash = 0;
            auto [end, ec] = std::from_chars(second.data(), second.data() + second.size(), hash, 16);
            // The end line has to match the count of distinct keys and the hash, and be the last
            // thing in the text; bytes after it refuse the copy.
            if (!number(first, count) || ec != std::errc() || end != second.data() + second.size() ||
                count != values.size() || hash != Fnv1a(text.substr(0, lineStart)) || at != text.size())
                return false;
            // The caller's map is touched only here, after every check has passed.
            out = std::move(values);
            return true;
        }
        size_t keySize = 0;
        // The size is compared with what is left rather than added to the position, so a huge
        // number cannot overflow; the position never passes the end of the text.
        if (!number(first, keySize) || keySize > text.size() - at) return false;
        std::string key(text.substr(at, keySize));
        at += keySize;
        if (kind == "s") {
            size_t valueSize = 0;
            if (!number(second, valueSize) || valueSize > text.size() - at) return false;
            values[std::move(key)] = std::string(text.substr(at, valueSize));
            at += valueSize;
        } else if (kind == "i") {
            int32_t v = 0;
            if (!number(second, v)) return false;
            values[std::move(key)] = v;
        } else {
            return false;
        }
        // Each entry closes with a newline after its bytes. A wrong length normally shows up here,
        // before the hash is reached.
        if (at >= text.size() || text[at] != '\n') return false;
        ++at;
    }
}

// Writes `bytes` to `path` so that either the old file or the whole new one is there after a
// crash: a temporary file beside it, synced, renamed over it, and the folder synced.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file sits in the same folder, hence normally on the same file system, which a
    // rename needs in order to replace the old file in one step.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped; one
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // Synced before the rename: otherwise a crash could leave the new name pointing at a file
    // whose bytes never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Taken before the close, which could change errno.
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Syncing the folder makes the rename itself durable. It is best effort: the new file is
    // already in place, so a failure here is not reported.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

// A given reason skips the read-write attempt altogether. Otherwise damage leads to a new file,
// while another failure, such as a write-protected file, leads to the read-only attempt further
// down.
PreferenceStore::PreferenceStore(std::string path, std::string readOnlyReason) : path_(std::move(path)) {
    if (!readOnlyReason.empty()) {
        problem_ = std::move(readOnlyReason);
    } else if (OpenReadWrite()) {
        access_ = Access::ReadWrite;
        return;
    } else if (IsDamage(lastCode_)) {
        // What the damaged file still holds is carried into a new one.
        const std::string why = lastError_;
        // Reading may have failed midway, so the rows read before the damage are kept as the first
        // part of what is recovered.
        std::map<std::string, Value, std::less<>> recovered = std::move(committed_);
        committed_.clear();
        // The database is closed before its files are renamed, so that no open connection still
        // works on them.
        Close();
        movedAside_ = MoveAside();
        if (!movedAside_.empty()) {
            std::string error;
            // The result is not needed: if nothing can be read, the map keeps the rows it had.
            // Values found now win over those.
            ReadFile(movedAside_, recovered, error);
            // Counted before the copy fills the gaps. With 10 values salvaged and 3 more from the
            // copy, the log and carriedOver_ both say 13, with restoredFromCopy_ at 3.
            const size_t salvaged = recovered.size();
            restoredFromCopy_ = TakeFromCopy(recovered);
            carriedOver_ = static_cast<int>(recovered.size());
            Log::Error(
                "The preference store {} is damaged ({}); it is moved to {} and {} values are carried over, "
                "{} of them from the copy kept at the last save",
                path_, why, movedAside_, salvaged + static_cast<size_t>(restoredFromCopy_),
                restoredFromCopy_);
            if (OpenReadWrite()) {
                access_ = Access::ReadWrite;
                // Recovered values go in as pending changes, so one transaction writes them to the
                // new file. If that fails they stay pending, and lookups still find them.
                for (auto& [key, value] : recovered) pending_.insert_or_assign(key, std::move(value));
                if (!Flush()) Log::Error("The values carried over from {} could not be written", movedAside_);
                return;
            }
            Close();
            // With no database to write to, the values become the committed ones, so the game can
            // still read them during this run.
            committed_ = std::move(recovered);
            problem_ = "a new store cannot be made (" + lastError_ + ")";
        } else {
            restoredFromCopy_ = TakeFromCopy(recovered);
            committed_ = std::move(recovered);
            problem_ = "it is damaged (" + why + ") and cannot be moved aside";
        }
        access_ = Access::MemoryOnly;
        Log::Error("The preference store {}: {}; values are kept in memory only", path_, problem_);
        return;
    } else {
        problem_ = lastError_.empty() ? "it cannot be opened" : lastError_;
        Close();
        // A failed open may have read some rows; they are dropped so that the read-only attempt
        // starts from nothing.
        committed_.clear();
    }
    if (OpenReadOnly()) {
        access_ = Access::ReadOnly;
        Log::Error("The preference store {} is opened read-only ({}); changes are not saved", path_,
                   problem_);
        return;
    }
    Close();
    // Here neither way of opening gave values, so whatever the copy holds is the entire content.
    committed_.clear();
    // The copy of the last save still gives the values (the install id above all) for this run.
    restoredFromCopy_ = TakeFromCopy(committed_);
    access_ = Access::MemoryOnly;
    Log::Error("The preference store {} cannot be opened ({}); values are kept in memory only", path_,
               problem_);
}

PreferenceStore::~PreferenceStore() {
    // Only a read-write store tries to save here; for the others Flush would do nothing but log an
    // error.
    if (hasPendingChanges() && access_ == Access::ReadWrite) Flush();
    Close();
}

void PreferenceStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The path is compared on each call, so a changed data folder closes the old store and opens one
// in the new folder. The references returned earlier are then no longer valid.
PreferenceStore& PreferenceStore::Get() {
    MainState& m = Main();
    const std::string folder = Application::dataPath();
    const std::string wanted = (std::filesystem::path(folder) / FileName).string();
    if (!m.store || m.store->path() != wanted) {
        m.store.reset();  // commits what the previous folder's store still holds
        // Released after the old store is gone, so its last commit still happens under the lock.
        m.lock.reset();
        // Taken before the store is opened, because the state of the lock decides whether the
        // store may write at all. The lock object is kept as long as the store is in use.
        m.lock = std::make_unique<DataFolderLock>(folder);
        std::string readOnly;
        if (m.lock->state() == DataFolderLock::State::HeldByOther)
            readOnly = m.lock->reason();
        else if (m.lock->state() == DataFolderLock::State::Unavailable)
            Log::Warning("{}; another running game could write the same progress", m.lock->reason());
        m.store = std::make_unique<PreferenceStore>(wanted, readOnly);
        if (m.store->access() != Access::ReadWrite)
            TellThePlayer(*m.store);
        else if (!m.store->movedAside().empty())
            TellDamaged(*m.store);
    }
    // What a failed commit left pending is tried again when the game goes to the background
    // and when it ends (while logging still works).
    static const bool hooks = [] {
        // Registered once per process. The store is looked up when the hook runs, not captured, so
        // a later change of data folder is followed.
        auto retry = [] {
            if (auto& s = Main().store; s && s->hasPendingChanges() && s->access() == Access::ReadWrite)
                s->Flush();
        };
        Application::quitting.Add(retry);
        Application::paused.Add([retry](bool paused) {
            if (paused) retry();
        });
        TerminationSignals::SetEmergencyFlush(retry);
        return true;
    }();
    (void)hooks;
    return *m.store;
}

void PreferenceStore::Fail(const char* what) {
    lastCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    lastError_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

// Runs SQL that returns no rows of interest. On failure the code and message are kept for the
// callers, which use them to tell damage from other trouble and to word the message to the player.
bool PreferenceStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    lastCode_ = sqlite3_extended_errcode(db_);
    lastError_ = error ? error : sqlite3_errmsg(db_);
    Log::Error("Preference store {}: {}", path_, lastError_);
    // The message was allocated by SQLite and must be freed by it; lastError_ holds its own copy
    // by now.
    sqlite3_free(error);
    return false;
}

// A failure can leave the handle open and committed_ partly filled. The constructor depends on the
// latter to salvage rows, and closes the handle itself.
bool PreferenceStore::OpenReadWrite() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Fail("open");
        return false;
    }
    // SQLite quietly opens a write-protected file read-only; that is not a store we can save to.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastCode_ = SQLITE_READONLY;
        lastError_ = "the file is write-protected";
        return false;
    }
    // Set before the first statement, so that these too wait for another connection's lock instead
    // of failing at once.
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value)"))
        return false;
    return ReadAll(committed_);
}

bool PreferenceStore::OpenReadOnly() {
    // Whatever handle is left is closed first. ReadFile uses a connection of its own and closes
    // it, so a read-only store serves its values from memory with db_ null.
    Close();
    std::map<std::string, Value, std::less<>> values;
    std::string error;
    if (!ReadFile(path_, values, error)) return false;
    committed_ = std::move(values);
    return true;
}

bool PreferenceStore::ReadAll(std::map<std::string, Value, std::less<>>& into) {
    std::string error;
    if (ReadRows(db_, into, error, lastCode_)) return true;
    lastError_ = error;
    return false;
}

std::string PreferenceStore::MoveAside() {
    namespace fs = std::filesystem;
    const std::string base = path_ + ".damaged-" + Stamp();
    std::string target = base;
    std::error_code ec;
    // A second damaged file within the same second gets "-2", the next "-3", so an earlier one is
    // kept.
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("The damaged preference store {} cannot be moved to {}: {}", path_, target, ec.message());
        return "";
    }
    // Its log goes along (it may hold the last commits); the shared-memory index is rebuilt.
    for (const char* side : {"-wal", "-journal"}) {
        std::error_code sideEc;
        // The side files take the new name plus their suffix, since SQLite looks for them by the
        // database's name when ReadFile opens the moved file.
        if (fs::exists(path_ + side, sideEc)) fs::rename(path_ + side, target + side, sideEc);
    }
    std::error_code shmEc;
    fs::remove(path_ + "-shm", shmEc);
    return target;
}

// A pending entry decides first: a value is returned, an empty one means deleted and hides the
// committed value. After DeleteAll committed values are hidden too, until the flush removes them.
// The pointer leads into the maps, so it must not be kept across a change or a flush.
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
    // A value of the other kind counts as absent: asking for text under a key that holds an
    // integer gives the default.
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = Find(key);
    if (const auto* i = v ? std::get_if<int32_t>(v) : nullptr) return *i;
    return defaultValue;
}

// Changes memory only; the value is visible to lookups at once but reaches the disk with the next
// Flush.
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    pending_.insert_or_assign(std::string(key), Value(value));
}

std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    return *v;
}

void PreferenceStore::Set(std::string_view key, const Value& value) {
    pending_.insert_or_assign(std::string(key), value);
}

// Committed keys that also have a pending entry are left to the second loop, so a key is listed
// once and a deleted one not at all. An empty prefix lists every key.
std::vector<std::string> PreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Both maps are sorted, so keys sharing the prefix lie together from lower_bound on, and the
    // loops stop at the first that does not match.
    auto starts = [prefix](const std::string& k) { return k.compare(0, prefix.size(), prefix) == 0; };
    if (!deleteAll_)
        for (auto it = committed_.lower_bound(prefix); it != committed_.end() && starts(it->first); ++it)
            if (!pending_.count(it->first)) keys.push_back(it->first);
    for (auto it = pending_.lower_bound(prefix); it != pending_.end() && starts(it->first); ++it)
        if (it->second) keys.push_back(it->first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Returns the key that holds the value: an existing one if an equal value is already kept, else a
// new dated one. Empty means that the new backup did not survive the limit.
std::string PreferenceStore::KeepBackup(std::string_view prefix, const Value& value,
                                        const std::function<bool(const Value&)>& readable) {
    const std::string dotted = std::string(prefix) + ".";
    std::vector<std::string> backups = KeysWithPrefix(dotted);
    for (const std::string& k : backups)
        if (const Value* v = Find(k); v && *v == value) return k;
    const std::string base = dotted + Stamp();
    std::string key = base;
    // Names sort by age: within one second a later backup takes a higher number, also past
    // one that was dropped.
    const std::string newest = backups.empty() ? std::string() : backups.back();
    // If the newest is "...00Z-03", the plain name, "-02" and "-03" all sort at or before it, so
    // "-04" is taken. The leading zero keeps "-09" before "-10".
    for (int n = 2; HasKey(key) || (key <= newest && n < 100); ++n)
        key = base + "-" + (n < 10 ? "0" : "") + std::to_string(n);
    Set(key, value);
    backups.push_back(key);
    // Oldest first among the unreadable, then among the readable: a readable backup may be the
    // only copy of real progress, so unreadable ones never push it out.
    std::vector<std::pair<bool, std::string>> order;
    // False sorts before true, so unreadable backups come first and are dropped first. Without a
    // test function all count as unreadable, and age alone decides.
    for (const std::string& k : backups) order.emplace_back(readable && readable(*Find(k)), k);
    std::sort(order.begin(), order.end());
    // Written as a sum so that fewer backups than the limit cannot wrap below zero. One above the
    // limit drops just the first in the order.
    for (size_t i = 0; i + MaxBackups < order.size(); ++i) {
        DeleteKey(order[i].second);
        Log::Info("The oldest backup {} is dropped", order[i].second);
    }
    // The new backup can be the one just dropped: if it is unreadable and the limit is already
    // filled with readable ones, it sorts first.
    const bool kept = Find(key) != nullptr;
    if (!Flush()) {
        Log::Error("The backup {} cannot be written", key);
        // The backup is still pending after a failed write, so its key is valid for lookups and a
        // later flush can save it.
        return kept ? key : "";
    }
    return kept ? key : "";
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // Recorded as an empty entry rather than erased, since the row may exist in the database and
    // must be deleted there by the flush.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    // Earlier changes are void once everything goes. Values set afterwards are pending again and
    // survive, because the flush deletes the old rows before it writes them.
    pending_.clear();
    deleteAll_ = true;
}

// All or nothing: either the whole batch is committed and moved to committed_, or the pending
// changes stay as they were for another try.
bool PreferenceStore::Flush() {
    if (!hasPendingChanges()) return true;
    if (access_ != Access::ReadWrite || !db_) {
        Log::Error("The preference store {} cannot write ({}); {} changes are not saved", path_, problem_,
                   pending_.size());
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a busy database shows here, before any row
    // is changed.
    if (!Exec("BEGIN IMMEDIATE")) {
        OnWriteFailure();
        return false;
    }
    bool ok = true;
    if (deleteAll_) ok = Exec("DELETE FROM preferences");
    {
        // Both statements live in this inner block, so they are finalized before the COMMIT or
        // ROLLBACK below.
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
            // The same statement serves the next entry, so it is rewound and its old values are
            // cleared.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        if (!ok) {
            lastCode_ = sqlite3_extended_errcode(db_);
            lastError_ = sqlite3_errmsg(db_);
            Log::Error("Preference store {}: {}", path_, lastError_);
        }
    }
    if (ok && !Exec("COMMIT")) ok = false;
    if (!ok) {
        // Run directly rather than through Exec, so that lastCode_ and lastError_ still describe
        // the original failure when OnWriteFailure reads them.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        OnWriteFailure();
        return false;
    }
    // Memory follows only after the commit, in the same order as the SQL: everything out first,
    // then the single changes.
    if (deleteAll_) committed_.clear();
    for (auto& [key, value] : pending_) {
        if (value)
            committed_.insert_or_assign(key, std::move(*value));
        else
            committed_.erase(key);
    }
    pending_.clear();
    deleteAll_ = false;
    if (!writeProblem_.empty()) {
        Log::Info("The changes kept since the failed save are written to {} now", path_);
        writeProblem_.clear();
    }
    // Written after the commit, so the copy never holds values the database lacks. Its failure
    // does not change the result of the flush.
    WriteCopy();
    return true;
}

void PreferenceStore::OnWriteFailure() {
    writeProblem_ = DescribeWriteFailure(lastCode_, lastError_, path_);
    Log::Error("The preference store {} cannot take the changes ({}); they are kept to be written later",
               path_, writeProblem_);
    // The data folder's own store tells the player, once per run.
    if (!toldWriteProblem_ && Main().store.get() == this) {
        toldWriteProblem_ = true;
        TellWriteProblem(*this);
    }
}

void PreferenceStore::WriteCopy() {
    std::string error;
    // The whole map is encoded anew on each successful flush that had changes, so the cost grows
    // with all stored values, not with the changed ones.
    if (WriteWhole(path_ + CopySuffix, EncodeCopy(committed_), error)) return;
    // Said once: the database itself holds the values, only the spare is missing.
    if (!toldCopyProblem_)
        Log::Warning(
            "The copy of the preference store cannot be written to {}{} ({}); a damaged store could "
            "not be recovered from it",
            path_, CopySuffix, error);
    toldCopyProblem_ = true;
}

// Returns how many values were added. A missing copy gives 0 quietly, a broken one gives 0 with an
// error in the log.
int PreferenceStore::TakeFromCopy(std::map<std::string, Value, std::less<>>& into) const {
    const std::string copy = path_ + CopySuffix;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(copy, ec)) return 0;
    std::string text;
    if (FILE* f = std::fopen(copy.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    Values values;
    if (!DecodeCopy(text, values)) {
        Log::Error("The copy of the preference store {} is not whole; nothing is taken from it", copy);
        return 0;
    }
    int taken = 0;
    for (auto& [key, value] : values)
        if (into.emplace(key, std::move(value)).second) ++taken;
    return taken;
}

// Caps the size of the database file; a write that needs more pages then fails with SQLITE_FULL,
// as on a full disk. Zero or less sets the large limit instead. Without an open database nothing
// happens.
void PreferenceStore::LimitPages(int pages) {
    if (!db_) return;
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823);
    Exec(sql.c_str());
}

}  // namespace engine
