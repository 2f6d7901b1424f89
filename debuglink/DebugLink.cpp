#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "debug_link.h"

namespace {

// What a tool may still owe us unsent; a tool that stops reading loses lines past this.
constexpr size_t kMaxPending = 1 << 20;

struct Link {
    bool tried = false;
    int listener = -1;
    int port = -1;
    int client = -1;
    std::string in;
    bool dropping = false;  // inside a line that grew past the limit
    std::deque<std::string> messages;
    std::string out;
    bool redirect = false;
};

Link& State() {
    static Link link;
    return link;
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

void Queue(Link& l, const std::string& line) {
    if (l.client < 0 || l.out.size() + line.size() > kMaxPending) return;
    l.out += line;
}

void Drop(Link& l) {
    if (l.client >= 0) close(l.client);
    l.client = -1;
    l.in.clear();
    l.out.clear();
    l.dropping = false;
    l.redirect = false;
}

void Listen(Link& l) {
    l.tried = true;
    const char* value = std::getenv(DEBUG_LINK_PORT_VARIABLE);
    if (!value) return;
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    if (end == value || *end || port < 0 || port > 65535) return;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        close(fd);
        return;
    }
    SetNonBlocking(fd);
    l.listener = fd;
    l.port = ntohs(addr.sin_port);
}

void Accept(Link& l) {
    for (;;) {
        const int fd = accept4(l.listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (l.client >= 0) {
            static const char busy[] = "busy\n";
            (void)!send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            close(fd);
            continue;
        }
        l.client = fd;
    }
}

void TakeLine(Link& l, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "#log on") {
        l.redirect = true;
    } else if (line == "#log off") {
        l.redirect = false;
    } else {
        l.messages.push_back(std::move(line));
    }
}

void Read(Link& l) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = recv(l.client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Drop(l);
            return;
        }
        if (n < 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (l.dropping)
                    Queue(l, "error line longer than 65536 bytes dropped\n");
                else
                    TakeLine(l, std::move(l.in));
                l.in.clear();
                l.dropping = false;
            } else if (!l.dropping) {
                l.in.push_back(c);
                if (l.in.size() > DEBUG_LINK_MAX_LINE) {
                    l.in.clear();
                    l.dropping = true;
                }
            }
        }
    }
}

void Write(Link& l) {
    while (l.client >= 0 && !l.out.empty()) {
        const ssize_t n = send(l.client, l.out.data(), l.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Drop(l);
            return;
        }
        l.out.erase(0, static_cast<size_t>(n));
    }
}

}  // namespace

extern "C" {

int update_connection(void) {
    Link& l = State();
    if (!l.tried) Listen(l);
    if (l.listener < 0) return -1;
    // Reading first notices a tool that left, so one that reconnects at once is let in.
    if (l.client >= 0) Read(l);
    const bool had = l.client >= 0;
    Accept(l);
    if (!had && l.client >= 0) Read(l);
    if (l.client >= 0) Write(l);
    return l.port;
}

int messages_available(void) {
    return static_cast<int>(State().messages.size());
}

int message_length(void) {
    const Link& l = State();
    return l.messages.empty() ? 0 : static_cast<int>(l.messages.front().size());
}

const char* message_addr(void) {
    const Link& l = State();
    return l.messages.empty() ? nullptr : l.messages.front().data();
}

void pop_message(void) {
    Link& l = State();
    if (!l.messages.empty()) l.messages.pop_front();
}

int redirect_log(void) {
    const Link& l = State();
    return l.client >= 0 && l.redirect ? 1 : 0;
}

void send_log(const char* bytes, int length, int type) {
    Link& l = State();
    if (l.client < 0 || !bytes || length < 0) return;
    std::string line = type == 3 ? "ok " : type == 4 ? "error " : "log " + std::to_string(type) + " ";
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    line += '\n';
    Queue(l, line);
    Write(l);
}

}  // extern "C"
