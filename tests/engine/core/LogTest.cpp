#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

TEST(Log, LinesFromOtherThreadsWaitForTheMainThread) {
    engine::Log::SetMainThread();
    engine::LogCapture log;
    std::thread worker([] { engine::Log::Warning("from worker {}", 7); });
    worker.join();
    EXPECT_FALSE(log.Contains("from worker 7"));
    engine::Log::FlushQueued();
    EXPECT_TRUE(log.Contains("from worker 7", engine::LogLevel::Warning));
}
