#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "LinkTool.h"
#include "TestWorld.h"
#include "debug/DebugClient.h"
#include "debug/DebugSettings.h"
#include "debug_link.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace {

// What the evaluator was asked, and how many messages still waited at that moment.
struct PumpProbe {
    static inline std::vector<std::pair<std::string, int>> seen;
    static std::string Note(std::string text) {
        seen.emplace_back(text, messages_available());
        return text;
    }
};

}  // namespace

// Only its static function is reached: the class is never made.
class PumpProbeHost : public engine::Behaviour {};
ENGINE_REGISTER(PumpProbeHost, engine::Behaviour) {
    type.StaticMethod("Note", &PumpProbe::Note);
}

namespace {

using link_test::Tool;
using Tamsel::DebugClient;
using Tamsel::DebugSettings;

class DebugClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(link_test::Port(), 0);
        DebugSettings::EnsureMain();  // the evaluator's host, and the log hook
        PumpProbe::seen.clear();
    }
    void TearDown() override {
        if (DebugSettings* m = DebugSettings::main.get()) engine::Object::DestroyImmediate(&m->gameObject());
        DebugSettings::main = nullptr;
    }
    // Lets the bytes sent reach the socket, so one Update finds them all.
    static void Settle() { usleep(50000); }

    testing_support::TestWorld world;
};

TEST_F(DebugClientTest, OneUpdateRunsEveryWaitingMessageInOrder) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    DebugClient::Update();  // takes the tool in
    tool.Send("call PumpProbeHost Note a\n\ncall PumpProbeHost Note b\ncall PumpProbeHost Note caf\xE9\n");
    Settle();
    EXPECT_EQ(DebugClient::Update(), link_test::Port());
    // Each message is still in the queue while it runs; the empty one is dropped unread.
    EXPECT_EQ(PumpProbe::seen,
              (std::vector<std::pair<std::string, int>>{{"a", 4}, {"b", 2}, {"caf\xC3\xA9", 1}}));
    EXPECT_EQ(messages_available(), 0);
    EXPECT_EQ(tool.ReadLine(), "ok a");
    EXPECT_EQ(tool.ReadLine(), "ok b");
    EXPECT_EQ(tool.ReadLine(), "ok caf?");  // back in 7-bit ASCII
}

TEST_F(DebugClientTest, AFailureIsLoggedAndAnsweredAndThePumpGoesOn) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    DebugClient::Update();
    engine::LogCapture log;
    tool.Send("get NoSuchClass x\ncall PumpProbeHost Note after\n");
    Settle();
    DebugClient::Update();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains("Script execution failed: No class named 'NoSuchClass'", engine::LogLevel::Error));
    EXPECT_EQ(tool.ReadLine(), "error No class named 'NoSuchClass'");
    EXPECT_EQ(tool.ReadLine(), "ok after");
}

TEST_F(DebugClientTest, AskedForTheLogTheToolGetsItsLinesInsteadOfTheOverlay) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    DebugClient::Update();
    engine::Log::Warning("kept on screen");
    tool.Send("#log on\n");
    Settle();
    DebugClient::Update();
    EXPECT_TRUE(DebugClient::redirectLog());
    engine::Log::Warning("careful \\ now\nsecond line");
    engine::Log::Info("plain");
    EXPECT_EQ(tool.ReadLine(), "log 1 careful \\\\ now\\nsecond line");
    EXPECT_EQ(tool.ReadLine(), "log 0 plain");
    DebugSettings* settings = DebugSettings::main.get();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->lines.empty());
    EXPECT_NE(settings->lines.back().message.find("kept on screen"), std::string::npos);
    tool.Send("#log off\n");
    Settle();
    DebugClient::Update();
    EXPECT_FALSE(DebugClient::redirectLog());
}

}  // namespace
