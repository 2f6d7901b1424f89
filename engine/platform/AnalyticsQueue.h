#pragma once
// The analytics events waiting for the collector, oldest first, in an SQLite file of the data
// folder. Each Push is committed before it returns (WAL with synchronous=NORMAL: a killed
// game keeps every event, without an fsync per event). Without a file, or when the file
// cannot be written, the queue lives in memory.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class AnalyticsQueue {
public:
    static constexpr const char* FileName = "analytics.sqlite";
    // Beyond this the oldest events are dropped, with a warning.
    static constexpr int64_t MaxEvents = 10000;

    struct Entry {
        int64_t seq = 0;
        std::string json;
    };

    // `path` empty: in memory from the start.
    explicit AnalyticsQueue(std::string path);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Stores the event that `make` writes for the next sequence number; returns that number.
    int64_t Push(const std::function<std::string(int64_t seq)>& make);
    std::vector<Entry> Oldest(size_t count) const;
    void Remove(const std::vector<int64_t>& seqs);
    int64_t size() const;
    bool inMemory() const { return db_ == nullptr; }
    const std::string& path() const { return path_; }

    // Removes a queue file with its journal files.
    static void DeleteFiles(const std::string& path);

private:
    bool Open();
    void FallBackToMemory(const std::string& why);
    void DropOldest();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::deque<Entry> memory_;
    int64_t nextSeq_ = 0;
};

}  // namespace engine
