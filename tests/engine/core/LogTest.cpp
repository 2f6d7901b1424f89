/*
 * Checks two rules of the log through a LogCapture: a line logged on another thread stays queued
 * until FlushQueued, and a log file stops growing at 16 MiB while the capture goes on hearing
 * lines. Both tests first name the calling thread as the main one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"

TEST(Log, LinesFromOtherThreadsWaitForTheMainThread) {
    engine::Log::SetMainThread();
    engine::LogCapture log;
    std::thread worker([] { engine::Log::Warning("from worker {}", 7); });
    // Joining first proves the line was already logged, so its absence below comes from the queue
    // and not from a slow worker.
    worker.join();
    EXPECT_FALSE(log.Contains("from worker 7"));
    engine::Log::FlushQueued();
    EXPECT_TRUE(log.Contains("from worker 7", engine::LogLevel::Warning));
}

TEST(Log, ARunThatLogsWithoutEndIsCutAtSixteenMiBWithANote) {
    const auto file = std::filesystem::temp_directory_path() / ("tamsel-log-" + std::to_string(::getpid()));
    engine::Log::SetMainThread();
    engine::Log::SetEcho(false);
    engine::Log::OpenFile(file.string());
    engine::LogCapture log;
    const std::string line(100, 'x');
    for (int i = 0; i < 200000; ++i) engine::Log::Info("{}", line);  // about 21 MB
    engine::Log::CloseFile();
    engine::Log::OpenFile(file.string() + ".next");  // a new run starts counting again
    engine::Log::CloseFile();
    engine::Log::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 200000) << "listeners still hear every line";
    const auto size = std::filesystem::file_size(file);
    // 200000 lines of 100 characters make at least 20000000 bytes, past the limit of 16777216; the
    // lower bound shows the file was not cut far too early.
    EXPECT_LE(size, 16u << 20);
    EXPECT_GT(size, 15u << 20);
    std::ifstream in(file);
    std::string last, text;
    while (std::getline(in, text)) last = text;
    EXPECT_NE(last.find("The log has reached 16 MiB"), std::string::npos) << last;
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".next");
}
