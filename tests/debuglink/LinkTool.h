#pragma once
// A tool on the debug link's other end, over a real socket on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "debug_link.h"

namespace link_test {

inline std::string TokenFile() {
    return std::string(testing::TempDir()) + "tamsel-link-test-" + std::to_string(getpid()) + ".token";
}

// A short deadline for the first line, so tests need not wait five seconds.
constexpr int kFirstLineMs = 300;

// The module listens once per process: one test binds it on any free port for all.
inline int Port() {
    static const int port = [] {
        setenv(DEBUG_LINK_PORT_VARIABLE, "0", 1);
        setenv(DEBUG_LINK_TOKEN_FILE_VARIABLE, TokenFile().c_str(), 1);
        setenv(DEBUG_LINK_FIRST_LINE_MS_VARIABLE, std::to_string(kFirstLineMs).c_str(), 1);
        return update_connection();
    }();
    return port;
}

// What the module wrote for tools to read.
inline std::string Token() {
    std::ifstream in(TokenFile());
    std::string token;
    std::getline(in, token);
    return token;
}

class Tool {
public:
    // Sends the token first unless told what to send instead.
    explicit Tool(bool sendToken = true) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(Port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (connected_ && sendToken) Send(Token() + "\n");
    }
    ~Tool() {
        if (fd_ >= 0) close(fd_);
    }
    bool connected() const { return connected_; }
    void Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            update_connection();  // keeps the module reading while a long line goes out
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }
    // One line back, pumping the module meanwhile; empty after a second without one.
    std::string ReadLine() {
        for (int i = 0; i < 200; ++i) {
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            update_connection();
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                char b[4096];
                const ssize_t n = recv(fd_, b, sizeof b, 0);
                if (n <= 0) return "<closed>";
                buffer_.append(b, static_cast<size_t>(n));
            }
        }
        return {};
    }
    void Close() {
        close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

}  // namespace link_test
