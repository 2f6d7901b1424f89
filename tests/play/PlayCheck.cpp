// Looks at what a headless run left behind:
//   tamsel_play_check pollen <screenshot.png> <min-pixels>   the frame shows pollen grains
//   tamsel_play_check record <data-dir>                       the saved record loads back
//   tamsel_play_check colour <screenshot.png> <RRGGBB> <tolerance> <min-pixels>
//   tamsel_play_check colours <screenshot.png> <min-colours>     the frame is not flat
//                                                             the frame shows that colour
//   tamsel_play_check near <screenshot.png> <RRGGBB> <tolerance> <RRGGBB> <tolerance> <inner> <outer>
//   <min-pixels>
//                     the first colour (the creature's body) is on screen, and the second one
//                     lies between the two radii (pixels) around where the first one is
//   tamsel_play_check opaque <screenshot.png>                  every pixel is opaque
//   tamsel_play_check band <screenshot.png> <top> <bottom> <RRGGBB> <tolerance> <max-pixels>
//                     rows top..bottom (from the image's top) hold at most that many pixels of it
//   tamsel_play_check contrast <screenshot.png> <x0> <y0> <x1> <y1> <RRGGBB> <tolerance> <min-ratio>
//                     the text of that colour in the rectangle stands out from the pixels right
//                     around it (their median) by at least that contrast ratio
//   tamsel_play_check consent <data-dir>                      stores the player's analytics consent
//   tamsel_play_check collect <out-file> <game command...>    runs the game with --analytics-url
//                     set to a collector on 127.0.0.1 and writes each batch it took, one a line
//   tamsel_play_check link <session> <log-out> <game command...>   runs the game (given
//                     --debug-link 0), connects to the port it logs, opens with the token from
//                     the file it logs and plays the session: each "> TEXT" line is sent, each
//                     "< REGEX" waits up to 30 s for a line back that matches, and
//                     "? TEXT ~ REGEX" sends TEXT again (every 0.1 s, up to 30 s) until its
//                     answer matches; "x TEXT", before any of those, first opens a connection of
//                     its own that sends TEXT instead of the token and must be closed unanswered;
//                     the game's log goes to log-out (which must not hold the token, and the
//                     token file must be gone after the run), what came back to stdout

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/app/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture2D.h"

namespace {

// Drifting grains are warm yellow, touched ones pale: bright with little blue against red.
bool IsPollenColour(const engine::Color32& c) {
    return c.r > 180 && c.g > 140 && c.r >= c.b && c.a > 0;
}

int CheckPollen(const std::string& png, int minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    int count = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (IsPollenColour(texture->GetPixel32(x, y))) ++count;
    std::printf("%d pollen-coloured pixels in %dx%d\n", count, texture->width(), texture->height());
    return count >= minimum ? 0 : 1;
}

int CheckColour(const std::string& png, const std::string& hex, int tolerance, int minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    if (hex.size() != 6) {
        std::fprintf(stderr, "the colour is six hex digits, not %s\n", hex.c_str());
        return 2;
    }
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    int count = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x) {
            const engine::Color32 c = texture->GetPixel32(x, y);
            if (std::abs(c.r - want[0]) <= tolerance && std::abs(c.g - want[1]) <= tolerance &&
                std::abs(c.b - want[2]) <= tolerance)
                ++count;
        }
    std::printf("%d pixels of %s in %dx%d\n", count, hex.c_str(), texture->width(), texture->height());
    return count >= minimum ? 0 : 1;
}

// The pixel at (x, y), counted from the image's top left as it is viewed, is the colour.
int CheckPixel(const std::string& png, int x, int y, const std::string& hex, int tolerance) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    if (hex.size() != 6 || x < 0 || y < 0 || x >= texture->width() || y >= texture->height()) {
        std::fprintf(stderr, "pixel (%d, %d) of colour %s is not a pixel of a %dx%d image\n", x, y,
                     hex.c_str(), texture->width(), texture->height());
        return 2;
    }
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    const engine::Color32 c = texture->GetPixel32(x, texture->height() - 1 - y);
    const bool same = std::abs(c.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
                      std::abs(c.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
                      std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
    std::printf("pixel (%d, %d) is %02X%02X%02X, expected %s\n", x, y, c.r, c.g, c.b, hex.c_str());
    return same ? 0 : 1;
}

bool ParseHex(const std::string& hex, int out[3]) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    out[0] = static_cast<int>((rgb >> 16) & 0xFF);
    out[1] = static_cast<int>((rgb >> 8) & 0xFF);
    out[2] = static_cast<int>(rgb & 0xFF);
    return true;
}

bool Matches(const engine::Color32& c, const int want[3], int tolerance) {
    return std::abs(c.r - want[0]) <= tolerance && std::abs(c.g - want[1]) <= tolerance &&
           std::abs(c.b - want[2]) <= tolerance;
}

// Finds the first colour's pixels (at least 20, the creature's body), takes their centre as the
// creature's place on screen, and counts the second colour's pixels between `inner` and `radius`
// pixels from it (an inner radius leaves the creature's own edges out).
int CheckNear(const std::string& png, const std::string& anchorHex, int anchorTolerance,
              const std::string& otherHex, int otherTolerance, int inner, int radius, int minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    int anchor[3];
    int other[3];
    if (!ParseHex(anchorHex, anchor) || !ParseHex(otherHex, other)) {
        std::fprintf(stderr, "colours are six hex digits, not %s and %s\n", anchorHex.c_str(),
                     otherHex.c_str());
        return 2;
    }
    long sumX = 0;
    long sumY = 0;
    int found = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (Matches(texture->GetPixel32(x, y), anchor, anchorTolerance)) {
                sumX += x;
                sumY += y;
                ++found;
            }
    if (found < 20) {
        std::printf("only %d pixels of %s: the creature is not on screen\n", found, anchorHex.c_str());
        return 1;
    }
    const int cx = static_cast<int>(sumX / found);
    const int cy = static_cast<int>(sumY / found);
    int count = 0;
    for (int y = std::max(0, cy - radius); y <= std::min(texture->height() - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(texture->width() - 1, cx + radius); ++x)
            if (const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                d >= inner * inner && d <= radius * radius &&
                Matches(texture->GetPixel32(x, y), other, otherTolerance))
                ++count;
    std::printf("%d pixels of %s around %d pixels of %s at (%d, %d) from the top left\n", count,
                otherHex.c_str(), found, anchorHex.c_str(), cx, texture->height() - 1 - cy);
    return count >= minimum ? 0 : 1;
}

int CheckRecord(const std::string& dataDir) {
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    const std::string text = store.GetString(Tamsel::SaveState::Key);
    if (text.empty()) {
        std::fprintf(stderr, "no saved record under %s\n", Tamsel::SaveState::Key);
        return 1;
    }
    bool unreadable = false;
    std::unique_ptr<Tamsel::SaveState> record = Tamsel::SaveState::FromStoredText(text, &unreadable);
    if (unreadable || !record) {
        std::fprintf(stderr, "the saved record does not read back\n");
        return 1;
    }
    if (!record->info.deviceID || record->info.deviceID->empty()) {
        std::fprintf(stderr, "the saved record carries no device stamp\n");
        return 1;
    }
    std::printf("saved record of %zu characters reads back (device %s)\n", text.size(),
                record->info.deviceID->c_str());
    return 0;
}

// Counts the distinct colours of a screenshot (each channel quantised to 32 levels, so
// smooth edges do not count as many colours); a blank or flat frame has very few.
int CheckColourCount(const std::string& png, int minColours) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    std::set<uint32_t> seen;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x) {
            const engine::Color32 c = texture->GetPixel32(x, y);
            seen.insert((uint32_t(c.r >> 3) << 10) | (uint32_t(c.g >> 3) << 5) | uint32_t(c.b >> 3));
        }
    std::printf("%zu colours in %dx%d\n", seen.size(), texture->width(), texture->height());
    return static_cast<int>(seen.size()) >= minColours ? 0 : 1;
}

// Writes the saved record to `outFile` without the per-install parts (device stamp and name),
// so records of two data folders can be compared.
int WriteRecord(const std::string& dataDir, const std::string& outFile) {
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    std::unique_ptr<Tamsel::SaveState> record =
        Tamsel::SaveState::FromStoredText(store.GetString(Tamsel::SaveState::Key));
    if (!record) {
        std::fprintf(stderr, "no readable saved record under %s\n", dataDir.c_str());
        return 1;
    }
    record->info.deviceID.reset();
    record->info.deviceName.reset();
    std::FILE* f = std::fopen(outFile.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", outFile.c_str());
        return 1;
    }
    const std::string text = Tamsel::SaveState::ToStoredText(*record);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}

// Puts a fixture record (the stored text form) into a data folder before a run.
int StoreRecord(const std::string& dataDir, const std::string& recordFile) {
    std::FILE* f = std::fopen(recordFile.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "cannot read %s\n", recordFile.c_str());
        return 1;
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    if (!Tamsel::SaveState::FromStoredText(text)) {
        std::fprintf(stderr, "%s holds no readable record\n", recordFile.c_str());
        return 1;
    }
    std::filesystem::create_directories(dataDir);
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    store.SetString(Tamsel::SaveState::Key, text);
    return store.Flush() ? 0 : 1;
}

int CheckOpaque(const std::string& png) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    int seeThrough = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (texture->GetPixel32(x, y).a != 255) ++seeThrough;
    std::printf("%d pixels not opaque in %dx%d\n", seeThrough, texture->width(), texture->height());
    return seeThrough == 0 ? 0 : 1;
}

// Rows are counted from the image's top, as it is viewed; GetPixel32 counts from the bottom.
int CheckBand(const std::string& png, int top, int bottom, const std::string& hex, int tolerance,
              int maximum) {
    auto texture = engine::Texture2D::LoadFile(png);
    int want[3];
    if (!texture || !ParseHex(hex, want)) {
        std::fprintf(stderr, "cannot read %s or the colour %s\n", png.c_str(), hex.c_str());
        return 2;
    }
    int count = 0;
    const int h = texture->height();
    for (int row = std::max(top, 0); row < std::min(bottom, h); ++row)
        for (int x = 0; x < texture->width(); ++x)
            if (Matches(texture->GetPixel32(x, h - 1 - row), want, tolerance)) ++count;
    std::printf("%d pixels of %s in rows %d..%d\n", count, hex.c_str(), top, bottom);
    return count <= maximum ? 0 : 1;
}

// Relative luminance of an sRGB colour, as contrast ratios are defined.
double Luminance(const engine::Color32& c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The text's pixels are those near its colour; what is behind it, the other pixels within two
// pixels of them (its outline or shadow, or the backdrop where it has none).
int CheckContrast(const std::string& png, int x0, int y0, int x1, int y1, const std::string& hex,
                  int tolerance, double minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    int want[3];
    if (!texture || !ParseHex(hex, want)) {
        std::fprintf(stderr, "cannot read %s or the colour %s\n", png.c_str(), hex.c_str());
        return 2;
    }
    const int w = texture->width(), h = texture->height();
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    const auto at = [&](int x, int row) { return texture->GetPixel32(x, h - 1 - row); };
    std::vector<double> text, behind;
    for (int row = y0; row < y1; ++row)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = at(x, row);
            if (Matches(c, want, tolerance)) {
                text.push_back(Luminance(c));
                continue;
            }
            bool nearText = false;
            for (int dy = -2; dy <= 2 && !nearText; ++dy)
                for (int dx = -2; dx <= 2 && !nearText; ++dx) {
                    const int nx = x + dx, ny = row + dy;
                    nearText =
                        nx >= x0 && nx < x1 && ny >= y0 && ny < y1 && Matches(at(nx, ny), want, tolerance);
                }
            if (nearText) behind.push_back(Luminance(c));
        }
    if (text.size() < 10 || behind.empty()) {
        std::printf("only %zu text pixels of %s in (%d, %d)-(%d, %d)\n", text.size(), hex.c_str(), x0, y0, x1,
                    y1);
        return 1;
    }
    const double a = Median(text), b = Median(behind);
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    std::printf("text %s: %zu pixels, contrast %.2f:1 against the %zu pixels around it\n", hex.c_str(),
                text.size(), ratio, behind.size());
    return ratio >= minimum ? 0 : 1;
}

// Writes the stored preferences record (its XML text) to `outFile`.
int WritePreferences(const std::string& dataDir, const std::string& outFile) {
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    const std::string text = store.GetString(Tamsel::Preferences::Key);
    if (text.empty()) {
        std::fprintf(stderr, "no stored preferences under %s\n", dataDir.c_str());
        return 1;
    }
    std::FILE* f = std::fopen(outFile.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", outFile.c_str());
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}

int StoreConsent(const std::string& dataDir) {
    engine::Application::SetDataPath(dataDir);
    Tamsel::Preferences::Load();
    Tamsel::Preferences::main()->requestedAnalytics = true;
    Tamsel::Preferences::main()->analyticsPermission = true;
    Tamsel::Preferences::Save(true);
    return engine::PreferenceStore::Get().hasPendingChanges() ? 1 : 0;
}

// The light catcher's three target colours by their table indices, stored as the game does.
int StoreLightColours(const std::string& dataDir, int a, int b, int c) {
    engine::Application::SetDataPath(dataDir);
    Tamsel::Preferences::Load();
    const uint32_t bits = static_cast<uint32_t>(a & 255) | static_cast<uint32_t>(b & 255) << 8 |
                          static_cast<uint32_t>(c & 255) << 16 | 0xFF000000u;
    Tamsel::Preferences::main()->lightCatcherState = static_cast<int32_t>(bits);
    return Tamsel::Preferences::Save(true) ? 0 : 1;
}

int Collect(const std::string& outFile, std::vector<std::string> command) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    std::mutex mutex;
    std::vector<std::string> batches;
    server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        batches.push_back(req.body);
        res.status = 200;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    command.push_back("--analytics-url");
    command.push_back("http://127.0.0.1:" + std::to_string(port) + "/collect");
    // The listener thread is running: the child is prepared before the fork.
    const pid_t pid = test_support::StartChild(command);
    int status = 0;
    ::waitpid(pid, &status, 0);
    server.stop();
    listener.join();
    std::ofstream out(outFile);
    for (const std::string& b : batches) out << b << "\n";
    std::printf("the collector took %zu batches\n", batches.size());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// A line of the game's log or of the link, with the time it may still take.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    bool closed() const { return closed_; }
    // false at the end of the stream or when the time is up.
    bool Next(std::string& line, std::chrono::steady_clock::time_point until) {
        for (;;) {
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            if (closed_) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100))) <= 0) continue;
            char b[4096];
            const ssize_t n = ::read(fd_, b, sizeof b);
            if (n <= 0)
                closed_ = true;
            else
                buffer_.append(b, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    bool closed_ = false;
    std::string buffer_;
};

int LinkSession(const std::string& sessionFile, const std::string& logFile,
                std::vector<std::string> command) {
    std::ifstream session(sessionFile);
    if (!session) {
        std::fprintf(stderr, "cannot read %s\n", sessionFile.c_str());
        return 1;
    }
    int err[2];
    if (::pipe(err) != 0) return 1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        ::close(err[1]);
        std::vector<char*> argv;
        for (std::string& a : command) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    std::ofstream log(logFile);
    LineReader game(err[0]);
    using Clock = std::chrono::steady_clock;
    // The port and the token's file, from the line the game logs once the link listens.
    const std::regex listening("Debug link listening on 127\\.0\\.0\\.1:([0-9]+) \\(token in (.+)\\)$");
    int port = 0;
    std::string tokenFile;
    std::string line;
    while (!port && game.Next(line, Clock::now() + std::chrono::seconds(60))) {
        log << line << "\n";
        std::smatch m;
        if (std::regex_search(line, m, listening)) {
            port = std::stoi(m[1]);
            tokenFile = m[2];
        }
    }
    bool ok = port > 0;
    if (!ok) std::printf("the game logged no link port\n");
    std::string token;
    if (ok) {
        std::ifstream in(tokenFile);
        ok = static_cast<bool>(std::getline(in, token)) && !token.empty();
        if (!ok) std::printf("cannot read the link's token from %s\n", tokenFile.c_str());
    }
    // The game's log is read on a thread of its own, so a full pipe never holds the game.
    std::thread drain([&] {
        std::string l;
        while (game.Next(l, Clock::now() + std::chrono::seconds(600))) log << l << "\n";
    });
    const auto connectTool = [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            std::printf("cannot connect to port %d: %s\n", port, std::strerror(errno));
            ::close(fd);
            return -1;
        }
        return fd;
    };
    std::vector<std::string> steps;
    for (std::string step; std::getline(session, step);) steps.push_back(step);
    // Intruders first, while the slot is free: each must be sent away without a word.
    size_t first = 0;
    for (; ok && first < steps.size() && steps[first].rfind("x ", 0) == 0; ++first) {
        const int intruder = connectTool();
        const std::string text = steps[first].substr(2) + "\n";
        ok = intruder >= 0 &&
             ::send(intruder, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
        std::printf("x %s", text.c_str());
        LineReader away(intruder);
        while (ok && away.Next(line, Clock::now() + std::chrono::seconds(30))) {
            std::printf("x< %s\n", line.c_str());
            ok = false;
        }
        if (ok && !away.closed()) {
            std::printf("the connection without the token was not closed\n");
            ok = false;
        }
        if (ok) std::printf("x closed\n");
        if (intruder >= 0) ::close(intruder);
    }
    const int tool = ok ? connectTool() : -1;
    ok = ok && tool >= 0;
    if (ok) {
        const std::string opening = token + "\n";
        ok = ::send(tool, opening.data(), opening.size(), MSG_NOSIGNAL) ==
             static_cast<ssize_t>(opening.size());
    }
    LineReader back(tool);
    for (size_t i = first; ok && i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (step.rfind("> ", 0) == 0) {
            const std::string text = step.substr(2) + "\n";
            ok = ::send(tool, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
            std::printf("> %s", text.c_str());
        } else if (step.rfind("? ", 0) == 0 && step.find(" ~ ") != std::string::npos) {
            // For what the game has only a little later (the player spawns after a delay).
            const size_t split = step.find(" ~ ");
            const std::string text = step.substr(2, split - 2) + "\n";
            const std::regex want(step.substr(split + 3));
            const auto until = Clock::now() + std::chrono::seconds(30);
            bool found = false;
            while (!found && ok && Clock::now() < until) {
                ok =
                    ::send(tool, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
                std::printf("> %s", text.c_str());
                while (ok && back.Next(line, until)) {
                    std::printf("< %s\n", line.c_str());
                    if (line.rfind("log ", 0) == 0) continue;
                    found = std::regex_search(line, want);
                    break;
                }
                if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!found) std::printf("no answer matched '%s'\n", step.substr(split + 3).c_str());
            ok = ok && found;
        } else if (step.rfind("< ", 0) == 0) {
            const std::regex want(step.substr(2));
            const auto until = Clock::now() + std::chrono::seconds(30);
            bool found = false;
            while (!found && back.Next(line, until)) {
                std::printf("< %s\n", line.c_str());
                found = std::regex_search(line, want);
            }
            if (!found) std::printf("no line back matched '%s'\n", step.substr(2).c_str());
            ok = found;
        }
    }
    if (tool >= 0) ::close(tool);
    int status = 0;
    ::waitpid(pid, &status, 0);
    drain.join();
    ::close(err[0]);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code != 0) std::printf("the game exited with %d\n", code);
    // The token is for the file alone: never in the log, and gone with the run.
    log.close();
    if (!token.empty()) {
        std::ifstream written(logFile);
        const std::string all((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        if (all.find(token) != std::string::npos) {
            std::printf("the link's token reached the log\n");
            ok = false;
        }
        if (std::ifstream(tokenFile)) {
            std::printf("the token file %s outlived the run\n", tokenFile.c_str());
            ok = false;
        }
    }
    return ok && code == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "pollen" && argc == 4) return CheckPollen(argv[2], std::atoi(argv[3]));
    if (what == "record" && argc == 3) return CheckRecord(argv[2]);
    if (what == "colours" && argc == 4) return CheckColourCount(argv[2], std::atoi(argv[3]));
    if (what == "record-text" && argc == 4) return WriteRecord(argv[2], argv[3]);
    if (what == "store-record" && argc == 4) return StoreRecord(argv[2], argv[3]);
    if (what == "preferences-text" && argc == 4) return WritePreferences(argv[2], argv[3]);
    if (what == "pixel" && argc == 7)
        return CheckPixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], std::atoi(argv[6]));
    if (what == "near" && argc == 10)
        return CheckNear(argv[2], argv[3], std::atoi(argv[4]), argv[5], std::atoi(argv[6]),
                         std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]));
    if (what == "colour" && argc == 6)
        return CheckColour(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (what == "opaque" && argc == 3) return CheckOpaque(argv[2]);
    if (what == "consent" && argc == 3) return StoreConsent(argv[2]);
    if (what == "light-colours" && argc == 6)
        return StoreLightColours(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (what == "link" && argc >= 5)
        return LinkSession(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    if (what == "collect" && argc >= 4)
        return Collect(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (what == "band" && argc == 8)
        return CheckBand(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], std::atoi(argv[6]),
                         std::atoi(argv[7]));
    if (what == "contrast" && argc == 10)
        return CheckContrast(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                             std::atoi(argv[6]), argv[7], std::atoi(argv[8]), std::atof(argv[9]));
    std::fprintf(
        stderr,
        "usage: tamsel_play_check pollen <png> <min-pixels> | record <data-dir> | "
        "record-text <data-dir> <out-file> | store-record <data-dir> <record-file> | preferences-text "
        "<data-dir> <out-file> | light-colours <data-dir> <a> <b> <c> | "
        "colour <png> <RRGGBB> <tolerance> <min-pixels> | pixel <png> <x> <y> <RRGGBB> <tolerance> | "
        "near <png> <RRGGBB> <tolerance> <RRGGBB> <tolerance> <inner> <outer> <min-pixels> | opaque <png> | "
        "band <png> <top> <bottom> <RRGGBB> <tolerance> <max-pixels> | "
        "contrast <png> <x0> <y0> <x1> <y1> <RRGGBB> <tolerance> <min-ratio> | consent <data-dir> | "
        "collect <out-file> <game command...> | link <session> <log-out> <game command...>\n");
    return 2;
}
