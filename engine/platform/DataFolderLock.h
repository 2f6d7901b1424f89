#pragma once
// An exclusive lock on a user data folder, held while this object lives, so two running
// games never write one folder's saved progress over each other. The lock is the kernel's
// (flock on a file in the folder): it goes when the process ends, however it ends.

#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,         // ours
        HeldByOther,  // another process (or another lock in this one) holds it
        Unavailable,  // the lock file cannot be made (a read-only folder, for one)
    };

    explicit DataFolderLock(std::string folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // The process id written by the holder; 0 when unknown.
    long holder() const { return holder_; }
    // Why the lock is not ours; empty when it is.
    const std::string& reason() const { return reason_; }

    static constexpr const char* FileName = "tamsel.lock";

private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string reason_;
};

}  // namespace engine
