#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "debug_link.h"

namespace {

// What a tool may still owe us unsent; a tool that stops reading loses lines past this.
constexpr size_t kMaxPending = 1 << 20;
// Random bytes in a token; it travels as twice as many hex digits.
constexpr size_t kTokenBytes = 32;
// How long a tool may take over its first line: tools send the token at once, and one that
// never does would hold the only slot for good.
constexpr long kFirstLineMs = 5000;

using Clock = std::chrono::steady_clock;

struct Link {
    bool tried = false;
    int listener = -1;
    int port = -1;
    int client = -1;
    bool admitted = false;  // the client's first line was the token
    Clock::time_point acceptedAt;
    std::chrono::milliseconds firstLine{kFirstLineMs};
    std::string in;
    bool dropping = false;  // inside a line that grew past the limit
    std::deque<std::string> messages;
    std::string out;
    bool redirect = false;
    std::string token;
    std::string tokenFile;
    int refused = 0;

    ~Link() {
        // The token is worth nothing once this run ends; leave no file behind.
        if (!tokenFile.empty()) unlink(tokenFile.c_str());
    }
};

Link& State() {
    static Link link;
    return link;
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

void Queue(Link& l, const std::string& line) {
    if (l.client < 0 || !l.admitted || l.out.size() + line.size() > kMaxPending) return;
    l.out += line;
}

void Drop(Link& l) {
    if (l.client >= 0) close(l.client);
    l.client = -1;
    l.admitted = false;
    l.in.clear();
    l.out.clear();
    l.dropping = false;
    l.redirect = false;
}

void Refuse(Link& l) {
    ++l.refused;
    Drop(l);
}

// A fresh token from the kernel's random source, in a new file only this user can read.
bool MakeToken(Link& l, const char* file) {
    unsigned char bytes[kTokenBytes];
    for (size_t got = 0; got < sizeof bytes;) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    // Made anew, never opened through a link: an old file or a planted one keeps no say in
    // who can read it.
    unlink(file);
    const int fd = open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    const std::string text = token + "\n";
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (close(fd) != 0 || !written) {
        unlink(file);
        return false;
    }
    l.token = token;
    l.tokenFile = file;
    return true;
}

// Compares in time that does not depend on where the first difference is.
bool SameToken(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void Listen(Link& l) {
    l.tried = true;
    const char* value = std::getenv(DEBUG_LINK_PORT_VARIABLE);
    const char* file = std::getenv(DEBUG_LINK_TOKEN_FILE_VARIABLE);
    if (!value || !file || !*file) return;
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    if (end == value || *end || port < 0 || port > 65535) return;
    if (!MakeToken(l, file)) return;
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
    if (const char* ms = std::getenv(DEBUG_LINK_FIRST_LINE_MS_VARIABLE)) {
        const long v = std::strtol(ms, &end, 10);
        if (end != ms && !*end && v > 0) l.firstLine = std::chrono::milliseconds(v);
    }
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
        l.admitted = false;
        l.acceptedAt = Clock::now();
    }
}

// The first line must be the token; anything else sends the tool away.
bool Admit(Link& l, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!SameToken(line, l.token)) {
        Refuse(l);
        return false;
    }
    l.admitted = true;
    return true;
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
            if (l.admitted)
                Drop(l);
            else
                Refuse(l);  // gone without the token
            return;
        }
        if (n < 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (!l.admitted) {
                if (c == '\n') {
                    std::string line = std::move(l.in);
                    l.in.clear();
                    if (!Admit(l, std::move(line))) return;
                } else if (l.in.size() > l.token.size()) {
                    Refuse(l);  // longer than any token
                    return;
                } else {
                    l.in.push_back(c);
                }
                continue;
            }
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
    // Late with its token, or part of it: that counts as none.
    if (l.client >= 0 && !l.admitted && Clock::now() - l.acceptedAt >= l.firstLine) Refuse(l);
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
    return l.client >= 0 && l.admitted && l.redirect ? 1 : 0;
}

int refused_connections(void) {
    return State().refused;
}

void send_log(const char* bytes, int length, int type) {
    Link& l = State();
    if (l.client < 0 || !l.admitted || !bytes || length < 0) return;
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
