#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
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

TEST(DebugLinkDeathTest, NothingListensWithoutThePort) {
    // A fresh process: this one's module has listened already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv(DEBUG_LINK_PORT_VARIABLE);
            std::exit(update_connection() == -1 && messages_available() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DebugLink, ListensOnLoopbackOnly) {
    ASSERT_GT(Port(), 0);
    // The listener holds 127.0.0.1 only: the same port binds on another loopback address.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    a.sin_addr.s_addr = inet_addr("127.0.0.2");
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    close(fd);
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
    for (int i = 0; i < 20; ++i) update_connection(), usleep(2000);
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
    for (int i = 0; i < 20; ++i) update_connection(), usleep(2000);
    EXPECT_EQ(redirect_log(), 1);
    first.reset();
    for (int i = 0; i < 20; ++i) update_connection(), usleep(2000);
    EXPECT_EQ(redirect_log(), 0);  // no tool: nothing asks for the log
    Tool third;
    ASSERT_TRUE(third.connected());
    third.Send("hello\n");
    PumpFor(1);
    EXPECT_EQ(Drain(), std::vector<std::string>{"hello"});
}

}  // namespace
