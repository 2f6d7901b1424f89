#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LinkTool.h"
#include "debug_link.h"

namespace {

using link_test::Port;
using link_test::Tool;

std::vector<std::string> Drain() {
    std::vector<std::string> got;
    while (messages_available() > 0) {
        got.emplace_back(message_addr(), static_cast<size_t>(message_length()));
        pop_message();
    }
    return got;
}

// Pumps until n messages wait (or a second passed).
void PumpFor(int n) {
    for (int i = 0; i < 200 && messages_available() < n; ++i) {
        update_connection();
        usleep(5000);
    }
}

void Pump(int times = 20) {
    for (int i = 0; i < times; ++i) update_connection(), usleep(2000);
}

TEST(DebugLinkDeathTest, NothingListensWithoutThePortOrTheTokenFile) {
    // A fresh process each: this one's module has listened already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = link_test::TokenFile() + ".unused";
    EXPECT_EXIT(
        {
            unsetenv(DEBUG_LINK_PORT_VARIABLE);
            setenv(DEBUG_LINK_TOKEN_FILE_VARIABLE, file.c_str(), 1);
            std::exit(update_connection() == -1 && messages_available() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            setenv(DEBUG_LINK_PORT_VARIABLE, "0", 1);
            unsetenv(DEBUG_LINK_TOKEN_FILE_VARIABLE);
            std::exit(update_connection() == -1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // A token file that cannot be made keeps the link closed.
    EXPECT_EXIT(
        {
            setenv(DEBUG_LINK_PORT_VARIABLE, "0", 1);
            setenv(DEBUG_LINK_TOKEN_FILE_VARIABLE, "/nonexistent-folder/link.token", 1);
            std::exit(update_connection() == -1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DebugLink, TheTokenFileIsReadableByItsUserOnly) {
    ASSERT_GT(Port(), 0);
    const std::string token = link_test::Token();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(link_test::TokenFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DebugLinkDeathTest, AStartOverAnOldFileMakesItAnewWithAnotherToken) {
    // A fresh process: this one's module has listened already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = link_test::TokenFile() + ".again";
    const std::string old(64, 'a');
    { std::ofstream(file) << old << "\n"; }
    chmod(file.c_str(), 0644);
    EXPECT_EXIT(
        {
            setenv(DEBUG_LINK_PORT_VARIABLE, "0", 1);
            setenv(DEBUG_LINK_TOKEN_FILE_VARIABLE, file.c_str(), 1);
            if (update_connection() <= 0) std::_Exit(1);
            std::string token;
            std::getline(std::ifstream(file), token);
            struct stat s {};
            if (stat(file.c_str(), &s) != 0 || (s.st_mode & 0777) != 0600) std::_Exit(2);
            std::_Exit(token.size() == 64 && token != old ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    unlink(file.c_str());
}

// A tool that does not open with the token is sent away: nothing it sent is queued and it
// hears nothing; the slot is free again for a tool with the token.
TEST(DebugLink, AToolWithoutTheRightTokenIsDropped) {
    ASSERT_GT(Port(), 0);
    const std::string token = link_test::Token();
    std::string wrong = token;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a wrong token", wrong + "\nget A b\n#log on\n"},   {"no token, a command first", "get A b\n"},
        {"the token cut short", token.substr(0, 63) + "\n"}, {"the token with more after it", token + " \n"},
        {"an endless first line", std::string(4096, 'a')},   {"gone before sending anything", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = refused_connections();
        Tool tool(false);
        ASSERT_TRUE(tool.connected());
        Pump(2);
        if (c.bytes.empty())
            tool.Close();
        else
            tool.Send(c.bytes);
        Pump();
        send_log("secret", 6, 0);
        EXPECT_EQ(refused_connections(), before + 1);
        EXPECT_EQ(messages_available(), 0);
        EXPECT_EQ(redirect_log(), 0);
        if (!c.bytes.empty()) {
            EXPECT_EQ(tool.ReadLine(), "<closed>");
        }
    }
    const int refused = refused_connections();
    Tool good;
    ASSERT_TRUE(good.connected());
    good.Send("after\n");
    PumpFor(1);
    EXPECT_EQ(Drain(), std::vector<std::string>{"after"});
    EXPECT_EQ(refused_connections(), refused);
}

// A tool that connects and sends no token, or only part of it, gives the one slot back
// when its first line is late; a tool that has opened with the token may idle as it likes.
TEST(DebugLink, AToolLateWithItsTokenGivesTheSlotBack) {
    ASSERT_GT(Port(), 0);
    const auto pumpPast = [](int ms) {
        for (int waited = 0; waited < ms; waited += 10) update_connection(), usleep(10000);
    };
    for (const std::string& sent : {std::string(), link_test::Token().substr(0, 20)}) {
        SCOPED_TRACE(sent.empty() ? "nothing sent" : "a part of the token");
        const int before = refused_connections();
        Tool idle(false);
        ASSERT_TRUE(idle.connected());
        if (!sent.empty()) idle.Send(sent);
        // Bounded by ten seconds, not by the deadline: only the order of events is checked.
        for (int i = 0; i < 1000 && refused_connections() == before; ++i) update_connection(), usleep(10000);
        EXPECT_EQ(refused_connections(), before + 1);
        EXPECT_EQ(idle.ReadLine(), "<closed>");
        idle.Send(link_test::Token().substr(20) + "\nlate\n");
        Tool good;
        ASSERT_TRUE(good.connected());
        pumpPast(2 * link_test::kFirstLineMs);
        good.Send("still here\n");
        PumpFor(1);
        EXPECT_EQ(Drain(), std::vector<std::string>{"still here"});
        EXPECT_EQ(refused_connections(), before + 1);
    }
}

TEST(DebugLink, LinesBecomeMessagesInOrderAndLogSwitchesStayInTheModule) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    Drain();
    tool.Send("get A b\r\nset A b 1\n\ncall A c\n#log on\n");
    PumpFor(4);
    const std::vector<std::string> got = Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"get A b", "set A b 1", "", "call A c"}));
    EXPECT_EQ(redirect_log(), 1);
    const std::string line = "a \\ b\nnext";
    send_log(line.data(), static_cast<int>(line.size()), 1);
    send_log("42", 2, 3);
    send_log("bad", 3, 4);
    EXPECT_EQ(tool.ReadLine(), "log 1 a \\\\ b\\nnext");
    EXPECT_EQ(tool.ReadLine(), "ok 42");
    EXPECT_EQ(tool.ReadLine(), "error bad");
    tool.Send("#log off\n");
    Pump();
    EXPECT_EQ(redirect_log(), 0);
    EXPECT_EQ(messages_available(), 0);
}

TEST(DebugLink, LatinOneBytesPassAsTheyAre) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    Drain();
    tool.Send("caf\xE9\n");
    PumpFor(1);
    ASSERT_EQ(messages_available(), 1);
    EXPECT_EQ(message_length(), 4);
    EXPECT_EQ(static_cast<unsigned char>(message_addr()[3]), 0xE9);
    pop_message();
}

TEST(DebugLink, AnOverlongLineIsDroppedWithAnError) {
    Tool tool;
    ASSERT_TRUE(tool.connected());
    Drain();
    tool.Send(std::string(70 * 1024, 'x') + "\nafter\n");
    EXPECT_EQ(tool.ReadLine().rfind("error ", 0), 0u);
    PumpFor(1);
    EXPECT_EQ(Drain(), std::vector<std::string>{"after"});
}

TEST(DebugLink, OneToolAtATimeAndANewOneAfterADrop) {
    auto first = std::make_unique<Tool>();
    ASSERT_TRUE(first->connected());
    update_connection();
    Tool second;
    ASSERT_TRUE(second.connected());
    EXPECT_EQ(second.ReadLine(), "busy");
    EXPECT_EQ(second.ReadLine(), "<closed>");
    first->Send("#log on\n");
    Pump();
    EXPECT_EQ(redirect_log(), 1);
    first.reset();
    Pump();
    EXPECT_EQ(redirect_log(), 0);  // no tool: nothing asks for the log
    Tool third;
    ASSERT_TRUE(third.connected());
    third.Send("hello\n");
    PumpFor(1);
    EXPECT_EQ(Drain(), std::vector<std::string>{"hello"});
}

}  // namespace
