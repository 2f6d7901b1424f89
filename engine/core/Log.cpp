/*
 * Sends each line to stderr, the log file and the listeners from the main thread. A line written
 * on another thread waits in a queue under the mutex until FlushQueued emits it, so it can appear
 * after main-thread lines that were written later. All functions share one state object, and the
 * mutex guards only its queue. The rest, listeners included, is used without a lock, so
 * FlushQueued and the listener calls belong on the main thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A run that logs in a loop must not fill the player's disk: past this much the log file and
// the echo stop, with a note; listeners still hear every line.
constexpr size_t kMaxBytesPerRun = size_t{16} << 20;

struct LogState {
    std::mutex mutex;
    // Until SetMainThread is called, the thread that first touches the log counts as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<LogLevel, std::string>> queued;
    FILE* file = nullptr;
    bool echo = true;
    size_t written = 0;  // bytes of this run's lines so far
    bool cut = false;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Emit(LogState& s, LogLevel level, const std::string& text) {
    if (!s.cut) {
        // The 10 is a flat allowance for the level prefix and newline, which really take 8 to 11
        // bytes.
        s.written += text.size() + 10;
        if (s.written > kMaxBytesPerRun) {
            // The line that crosses the limit is itself replaced by the note, and cut keeps the
            // note from repeating.
            s.cut = true;
            constexpr const char* note =
                "[warning] The log has reached 16 MiB in this run; the rest of this run is not logged\n";
            if (s.echo) std::fputs(note, stderr);
            if (s.file) {
                std::fputs(note, s.file);
                std::fflush(s.file);
            }
        } else {
            if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
            if (s.file) {
                std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
                // Flushed after each line, so the text has left the process's buffer if it crashes
                // next.
                std::fflush(s.file);
            }
        }
    }
    // Copy: a listener may remove itself.
    auto listeners = s.listeners;
    // Because this walks the copy, a listener removed by an earlier one still hears the current
    // line.
    for (auto& [id, listener] : listeners) listener(level, text);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (std::this_thread::get_id() != s.mainThread) {
        std::lock_guard lock(s.mutex);
        s.queued.emplace_back(level, std::string(message));
        return;
    }
    Emit(s, level, std::string(message));
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    CloseFile();
    // Each opened file starts with a fresh byte allowance, even when the previous one was cut.
    s.written = 0;
    s.cut = false;
    s.file = std::fopen(path.c_str(), "a");
    // With file null, this warning still reaches stderr and the listeners.
    if (!s.file) Warning("Could not open the log file {}", path);
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    // Cleared so that a second close does nothing and Emit skips the file.
    s.file = nullptr;
}

void Log::SetMainThread() {
    State().mainThread = std::this_thread::get_id();
}

void Log::FlushQueued() {
    LogState& s = State();
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        // The lock is held just for the swap; other threads can queue lines while these are
        // printed, and those wait for the next flush.
        std::lock_guard lock(s.mutex);
        lines.swap(s.queued);
    }
    for (auto& [level, text] : lines) Emit(s, level, text);
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The listener holds this object's address, so the destructor must remove it before lines_
    // goes away.
    id_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
