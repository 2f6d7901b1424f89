/*
 * Takes the folder's lock in the constructor and gives it back in the destructor, so the object's
 * lifetime is the lock's. The constructor does not throw on a failed lock but leaves the outcome
 * in the state, with a reason for the player. An open descriptor means the lock is held.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

DataFolderLock::DataFolderLock(std::string folder)
    : path_((std::filesystem::path(std::move(folder)) / FileName).string()) {
    // Opened without truncation, since the file may carry the id of a process that holds the lock.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason_ = "the lock file " + path_ + " cannot be made: " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::HeldByOther;
            char text[32] = {};
            // Reading one byte less than the zeroed buffer keeps the text terminated; "4711" and a
            // newline give 4711.
            if (::pread(fd_, text, sizeof text - 1, 0) > 0) holder_ = std::strtol(text, nullptr, 10);
            reason_ = "another running game";
            if (holder_ > 0) reason_ += " (process " + std::to_string(holder_) + ")";
            reason_ += " uses the data folder " + std::filesystem::path(path_).parent_path().string();
        } else {
            reason_ = "the data folder cannot be locked: " + std::string(std::strerror(error));
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // Our process id, for the message the next instance shows; the lock itself is the flock.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Emptied first, or a shorter id would leave digits of a longer one behind it.
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

}  // namespace engine
