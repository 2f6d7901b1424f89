#pragma once
// Engine log: info, warning and error lines to stderr and to a log file in the data folder.
// Lines written from other threads are queued and printed by the main thread.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }

    // Opens (appending) the log file; lines before this go to stderr only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Marks the calling thread as the main thread.
    static void SetMainThread();
    // Prints lines queued by other threads; the application calls it once per frame.
    static void FlushQueued();
    // Silences stderr output (tests keep the listeners).
    static void SetEcho(bool echo);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    // Listeners see every line on the main thread; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects log lines while alive; tests use it to check messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace engine
