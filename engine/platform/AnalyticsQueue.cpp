/*
 * Stores numbered JSON events either in an SQLite file or in a deque, and db_ decides which: every
 * method that touches stored events checks it and takes one path or the other. The constructor
 * settles the first mode and the first sequence number. Push can later switch from file to memory
 * through FallBackToMemory, and nothing switches back. The sender reads with Oldest, which leaves
 * the entries in place, and calls Remove with their numbers once they are dealt with. SQLite
 * failures are reported through results and log warnings rather than exceptions.
 */
#include "engine/platform/AnalyticsQueue.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A new queue numbers its events from the time it was made (microseconds since 1970), so a
// queue made again after its file was deleted never gives an id a second time.
int64_t FirstSequence() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Finalizes its statement at the end of the scope. This must happen before sqlite3_close, which
// refuses to close a connection that still has open statements. A failed prepare leaves s_ null,
// so callers test the object before they bind or step; finalizing null does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    sqlite3_stmt* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }

private:
    sqlite3_stmt* s_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

// An empty path skips Open and goes to memory without a warning. Open sets nextSeq_ itself when it
// succeeds, so the clock-based start is needed here only for the memory mode.
AnalyticsQueue::AnalyticsQueue(std::string path) : path_(std::move(path)) {
    if (path_.empty() || !Open()) {
        if (!path_.empty()) FallBackToMemory("the queue file cannot be opened");
        nextSeq_ = FirstSequence();
    }
}

AnalyticsQueue::~AnalyticsQueue() {
    if (db_) sqlite3_close(db_);
}

bool AnalyticsQueue::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it still has to be
        // closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 250 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 250);
    const bool ready = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=NORMAL") &&
                       Exec(db_,
                            "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, json TEXT NOT NULL);"
                            "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (!ready) {
        Log::Warning("Analytics: the queue {} cannot be used ({})", path_, sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // The stored counter, not the highest seq in events, continues the numbering: sent events are
    // deleted, so an emptied table would otherwise lose its place.
    Statement next(db_, "SELECT value FROM meta WHERE key = 'next_seq'");
    if (next && sqlite3_step(next.get()) == SQLITE_ROW) {
        nextSeq_ = sqlite3_column_int64(next.get(), 0);
    } else {
        nextSeq_ = FirstSequence();
    }
    return true;
}

// Oldest must run while db_ is still set, since it then reads the file; closing first would make
// it read the memory queue instead.
void AnalyticsQueue::FallBackToMemory(const std::string& why) {
    Log::Warning("Analytics: {} ({}); events are kept in memory until the game ends", why, path_);
    if (db_) {
        // What the file holds still goes out, from memory now.
        for (Entry& e : Oldest(static_cast<size_t>(MaxEvents))) memory_.push_back(std::move(e));
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

int64_t AnalyticsQueue::Push(const std::function<std::string(int64_t seq)>& make) {
    // The number is taken before the text is made, because the text carries it. The counter saved
    // below is already one ahead: event 41 stores next_seq 42.
    const int64_t seq = nextSeq_++;
    std::string json = make(seq);
    if (db_) {
        // The event and the counter are written in one transaction, so a reopened file does not
        // hold an event whose number the counter would give out again.
        bool stored = Exec(db_, "BEGIN IMMEDIATE");
        if (stored) {
            Statement insert(db_, "INSERT INTO events (seq, json) VALUES (?, ?)");
            Statement meta(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('next_seq', ?)");
            stored = insert && meta;
            if (stored) {
                sqlite3_bind_int64(insert.get(), 1, seq);
                sqlite3_bind_text(insert.get(), 2, json.data(), static_cast<int>(json.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_bind_int64(meta.get(), 1, nextSeq_);
                stored = sqlite3_step(insert.get()) == SQLITE_DONE && sqlite3_step(meta.get()) == SQLITE_DONE;
            }
            // After a failed step the comma expression rolls back and yields false, which leads to
            // the memory fallback below.
            stored = stored ? Exec(db_, "COMMIT") : (Exec(db_, "ROLLBACK"), false);
        }
        if (!stored) {
            FallBackToMemory(std::string("the queue file cannot be written: ") + sqlite3_errmsg(db_));
            // Added after the fallback has copied the older events, so the deque stays in
            // ascending order.
            memory_.push_back({seq, std::move(json)});
        }
    } else {
        memory_.push_back({seq, std::move(json)});
    }
    if (size() > MaxEvents) DropOldest();
    return seq;
}

// Trims down to MaxEvents by lowest seq: with 10001 events the excess is 1 and one event goes.
void AnalyticsQueue::DropOldest() {
    const int64_t excess = size() - MaxEvents;
    if (excess <= 0) return;
    Log::Warning("Analytics: more than {} events wait for the collector; the oldest {} are dropped",
                 MaxEvents, excess);
    if (db_) {
        Statement drop(db_, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)");
        if (drop) {
            sqlite3_bind_int64(drop.get(), 1, excess);
            sqlite3_step(drop.get());
        }
    } else {
        for (int64_t i = 0; i < excess && !memory_.empty(); ++i) memory_.pop_front();
    }
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Oldest(size_t count) const {
    std::vector<Entry> out;
    if (db_) {
        Statement select(db_, "SELECT seq, json FROM events ORDER BY seq LIMIT ?");
        if (!select) return out;
        sqlite3_bind_int64(select.get(), 1, static_cast<int64_t>(count));
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            out.push_back({sqlite3_column_int64(select.get(), 0), text ? text : ""});
        }
        return out;
    }
    for (size_t i = 0; i < count && i < memory_.size(); ++i) out.push_back(memory_[i]);
    return out;
}

// Numbers no longer in the queue are simply not found, so a batch may name events that DropOldest
// has already taken.
void AnalyticsQueue::Remove(const std::vector<int64_t>& seqs) {
    if (seqs.empty()) return;
    if (db_) {
        Exec(db_, "BEGIN IMMEDIATE");
        Statement del(db_, "DELETE FROM events WHERE seq = ?");
        for (int64_t s : seqs) {
            if (!del) break;
            sqlite3_bind_int64(del.get(), 1, s);
            sqlite3_step(del.get());
            // A stepped statement must be reset before it accepts the next binding.
            sqlite3_reset(del.get());
        }
        Exec(db_, "COMMIT");
        return;
    }
    std::erase_if(memory_, [&](const Entry& e) {
        for (int64_t s : seqs)
            if (s == e.seq) return true;
        return false;
    });
}

// A count that cannot be prepared or read gives 0, the same as an empty queue.
int64_t AnalyticsQueue::size() const {
    if (!db_) return static_cast<int64_t>(memory_.size());
    Statement count(db_, "SELECT COUNT(*) FROM events");
    return count && sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : 0;
}

// The error_code overload keeps a missing file from throwing. Close the queue that uses the path
// before calling this.
void AnalyticsQueue::DeleteFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
}

}  // namespace engine
