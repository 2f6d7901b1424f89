// The network clock against a real NTP server (chrony) and a small UDP server of the test's
// own for answers a real server would not give. Everything stays on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Requires.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "services/OnlineTime.h"

namespace {

using engine::DateTime;
using VeskShared::OnlineTime;

// A packet as a server sends it: mode 4, stratum 2, the transmit time given.
std::vector<uint8_t> Answer(uint32_t seconds, uint32_t fraction, int leap = 0, int mode = 4,
                            int stratum = 2) {
    // 48 bytes is an NTP header without extensions. Fields not set here stay zero.
    std::vector<uint8_t> p(48, 0);
    // The first byte packs the leap indicator into the top two bits, version 4 into the next three
    // and the mode into the low three. The defaults give 0x24; leap 3 gives 0xE4.
    p[0] = static_cast<uint8_t>((leap << 6) | (4 << 3) | mode);
    p[1] = static_cast<uint8_t>(stratum);
    // Both numbers go out with the highest byte first, the seconds at bytes 40 to 43 and the
    // fraction at 44 to 47. A fraction of 1u << 31 puts 0x80 in byte 44 and zeros after it.
    for (int i = 0; i < 4; ++i) {
        p[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
        p[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
    }
    return p;
}

// Answers each request with the next packet it is given (none: no answer), after `delay`.
class FakeTimeServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back. The
    // thread starts last, once the socket is ready and every member is initialised.
    FakeTimeServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // A receive gives up after 50 ms, so Serve comes back to look at stop_. Without this limit
        // an idle server would block in recvfrom and the destructor would never finish its join.
        timeval t{0, 50000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        thread_ = std::thread([this] { Serve(); });
    }
    // The socket is closed only after the join, because the thread may still be receiving or
    // sending on it.
    ~FakeTimeServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // An empty optional takes a place in the queue: it uses up one request without a reply, and
    // the packet after it goes to the following request.
    void Next(std::optional<std::vector<uint8_t>> packet) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(packet));
    }
    void SetDelay(std::chrono::milliseconds d) { delayMs_ = static_cast<int>(d.count()); }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            uint8_t buf[512];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            // Covers the receive timeout as well as errors, and neither counts as a request.
            if (n <= 0) continue;
            // Counted before the delay and whether or not a reply follows, so a test can see a
            // query that is still waiting.
            ++requests_;
            std::optional<std::vector<uint8_t>> reply;
            {
                // The lock covers just the queue and is released before the sleep, so Next does
                // not have to wait out the delay.
                std::lock_guard lock(mutex_);
                if (!answers_.empty()) {
                    reply = answers_.front();
                    answers_.erase(answers_.begin());
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
            if (reply)
                ::sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> delayMs_{0};
    std::mutex mutex_;
    // Shared between the test and the server thread, and used only under mutex_. The other values
    // both sides change or read while serving are atomic.
    std::vector<std::optional<std::vector<uint8_t>>> answers_;
};

// The clock's state, the resolver, the device clock and the endpoints are all set through static
// calls, so anything left behind would reach the next case. Servers local to a test are gone
// before this destructor runs.
class NetworkClock : public ::testing::Test {
protected:
    NetworkClock() { OnlineTime::Reset(); }
    ~NetworkClock() override {
        OnlineTime::Reset();
        OnlineTime::SetResolver({});
        DateTime::SetClock(nullptr);
        engine::PlatformServices::SetEndpoints({});
    }
    static void UseServer(const std::string& address) {
        // The third field is the time server; the other two endpoints stay blank.
        engine::PlatformServices::SetEndpoints({"", "", address});
    }
    // Waits for the query under way, then hands the worker's log lines to the capture.
    static void WaitForQuery(double seconds = 8.0) {
        // Running out of time is not reported here. Each test has to check the outcome itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (OnlineTime::IsRetrievingTime() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine::Log::FlushQueued();
    }
    testing_support::TestWorld world;
};

TEST(NetworkClockDecoding, TransmitTimes) {
    std::string reason;
    struct Case {
        uint32_t seconds, fraction;
        DateTime expected;
    };
    // 3,913,056,000 seconds after the start of 1900 is midnight on 1 January 2024. The fraction
    // counts in parts of 2^32, so 1u << 31 is 500 ms, and the largest value, just under a full
    // second, is cut to 999 ms and not rounded up.
    for (const Case& c : {
             Case{3'913'056'000u, 0, DateTime(2024, 1, 1)},
             Case{3'913'056'000u, 1u << 31, DateTime(2024, 1, 1, 0, 0, 0, 500)},
             Case{3'913'056'000u, 0xFFFFFFFFu, DateTime(2024, 1, 1, 0, 0, 0, 999)},
             // Past 2036-02-07 06:28:16 the seconds start again from 0.
             Case{1u, 0, DateTime(2036, 2, 7, 6, 28, 17)},
         }) {
        const std::vector<uint8_t> p = Answer(c.seconds, c.fraction);
        const auto ms = OnlineTime::DecodeAnswer(p.data(), p.size(), reason);
        ASSERT_TRUE(ms) << reason;
        EXPECT_EQ(OnlineTime::FromNtpMilliseconds(*ms), c.expected) << c.seconds << " " << c.fraction;
    }
    // The result is marked neither UTC nor local, so the caller has to know that it is UTC.
    EXPECT_EQ(OnlineTime::FromNtpMilliseconds(0).kind(), engine::DateTimeKind::Unspecified);
}

TEST(NetworkClockDecoding, AnswersThatAreRefused) {
    struct Case {
        std::vector<uint8_t> packet;
        const char* reason;
    };
    std::vector<uint8_t> shortOne = Answer(3'913'056'000u, 0);
    // One byte short of the 48 the header needs, which tests the exact limit.
    shortOne.resize(47);
    // Each packet has a single defect, so the reason can name nothing else. Strata 0 and 16 lie
    // just outside the valid range on either side.
    for (const Case& c : {
             Case{shortOne, "47 bytes"},
             Case{{}, "0 bytes"},
             Case{Answer(3'913'056'000u, 0, 0, 3), "mode 3"},
             Case{Answer(3'913'056'000u, 0, 0, 4, 0), "stratum 0"},
             Case{Answer(3'913'056'000u, 0, 0, 4, 16), "stratum 16"},
             Case{Answer(3'913'056'000u, 0, 3), "not synchronised"},
             Case{Answer(0, 0), "no transmit time"},
         }) {
        std::string reason;
        // For the empty packet data() may be null, so the size must be judged before any byte is
        // read.
        EXPECT_FALSE(OnlineTime::DecodeAnswer(c.packet.data(), c.packet.size(), reason)) << c.reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST_F(NetworkClock, AnAnswerIsHeldAndTwoForceSyncsAskOnce) {
    FakeTimeServer server;
    // Keeps the first query under way while the second ForceSync and the IsRetrievingTime check
    // run.
    server.SetDelay(std::chrono::milliseconds(100));
    server.Next(Answer(3'913'056'000u, 1u << 31));
    UseServer(server.address());
    OnlineTime::ForceSync();
    OnlineTime::ForceSync();
    EXPECT_TRUE(OnlineTime::IsRetrievingTime());
    WaitForQuery();
    EXPECT_EQ(server.requests(), 1);
    DateTime t;
    ASSERT_TRUE(OnlineTime::GetSyncDateTime(t));
    // Compared exactly although time has passed since the answer came: this getter gives the time
    // as received, not advanced.
    EXPECT_EQ(t, DateTime(2024, 1, 1, 0, 0, 0, 500));
    ASSERT_TRUE(OnlineTime::GetSyncDate(t));
    EXPECT_EQ(t, DateTime(2024, 1, 1));
    EXPECT_TRUE(OnlineTime::HasNetworkTimeBeenSet());
    EXPECT_EQ(server.requests(), 1) << "a fresh answer asks nothing";
    OnlineTime::Duration until;
    // Starts as true so that the call has to write false for the check to pass.
    bool passed = true;
    ASSERT_TRUE(OnlineTime::GetTimeUntil(DateTime(2024, 1, 2), until, passed));
    EXPECT_FALSE(passed);
    // From 00:00:00.5 to the next midnight is 86400 - 0.5 = 86399.5 s. The 2 s allowance covers
    // time running on since the answer.
    EXPECT_NEAR(std::chrono::duration<double>(until).count(), 86399.5, 2.0);
}

TEST_F(NetworkClock, AReSyncDropsTheOldAnswerAndAStaleOneAsksAgain) {
    FakeTimeServer server;
    server.Next(Answer(3'913'056'000u, 0));
    UseServer(server.address());
    OnlineTime::ForceSync();
    WaitForQuery();
    DateTime t;
    ASSERT_TRUE(OnlineTime::GetCurrentDateTime(t));

    // Long enough for the check after ForceSync to fall while the new query is still open.
    server.SetDelay(std::chrono::milliseconds(300));
    server.Next(Answer(3'913'056'060u, 0));
    OnlineTime::ForceSync();
    EXPECT_FALSE(OnlineTime::GetCurrentDateTime(t)) << "the old answer is not used during a re-sync";
    WaitForQuery();
    ASSERT_TRUE(OnlineTime::GetSyncDateTime(t));
    // The second packet is 60 seconds after the first, hence one minute past midnight.
    EXPECT_EQ(t, DateTime(2024, 1, 1, 0, 1, 0));

    // Eleven minutes later on the device the answer is stale, and the next getter asks.
    server.SetDelay(std::chrono::milliseconds(0));
    server.Next(Answer(3'913'056'720u, 0));
    const int64_t later = DateTime::UtcNow().ticks() + 11 * DateTime::TicksPerMinute;
    // The value is captured once, so the device clock stands still eleven minutes ahead.
    DateTime::SetClock([later] { return later; });
    EXPECT_FALSE(OnlineTime::HasNetworkTimeBeenSet());
    const int before = server.requests();
    // The return value is not used: this call matters only because it must start a query by
    // itself.
    OnlineTime::GetCurrentDateTime(t);
    WaitForQuery();
    EXPECT_EQ(server.requests(), before + 1);
}

TEST_F(NetworkClock, BadAnswersAreWarnedAndLeaveNoTime) {
    FakeTimeServer server;
    UseServer(server.address());
    std::vector<uint8_t> shortOne = Answer(3'913'056'000u, 0);
    shortOne.resize(20);
    for (const auto& [packet, reason] : std::vector<std::pair<std::vector<uint8_t>, const char*>>{
             {shortOne, "20 bytes"},
             {Answer(3'913'056'000u, 0, 0, 3), "mode 3"},
             {Answer(3'913'056'000u, 0, 0, 4, 0), "stratum 0"},
             {Answer(3'913'056'000u, 0, 3), "not synchronised"},
             {Answer(0, 0), "no transmit time"},
         }) {
        server.Next(packet);
        // A fresh capture for each packet, so a warning from an earlier round cannot satisfy the
        // checks of this one.
        engine::LogCapture log;
        OnlineTime::ForceSync();
        WaitForQuery();
        EXPECT_TRUE(log.Contains(std::string("OnConnect | Could not retrieve online time! Reason: "),
                                 engine::LogLevel::Warning));
        EXPECT_TRUE(log.Contains(reason)) << reason;
        EXPECT_FALSE(OnlineTime::HasNetworkTimeBeenSet());
        EXPECT_FALSE(OnlineTime::IsRetrievingTime());
    }
}

TEST_F(NetworkClock, NoAnswerEndsAfterFiveSeconds) {
    FakeTimeServer server;
    UseServer(server.address());
    server.Next(std::nullopt);
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    OnlineTime::ForceSync();
    // The wait is longer than the query's own limit, so it is the query that ends it.
    WaitForQuery(10.0);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 4.9);
    EXPECT_TRUE(log.Contains("no answer within 5000 ms", engine::LogLevel::Warning));
}

TEST_F(NetworkClock, AFailedLookupIsWarnedOncePerAttempt) {
    UseServer("time.invalid");
    // Replaces the name lookup, so the failure is immediate and needs no network. The address is
    // left unset, and only the error text is passed on.
    OnlineTime::SetResolver([](const std::string& host, uint32_t&, std::string& error) {
        error = "no address for " + host;
        return false;
    });
    engine::LogCapture log;
    // The second attempt works only if the first failure ended the query. Otherwise ForceSync
    // would see one still under way and a single warning would be logged.
    for (int attempt = 0; attempt < 2; ++attempt) {
        OnlineTime::ForceSync();
        WaitForQuery();
    }
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.find("RetrieveNetworkTime | Could not retrieve online time! Reason: no address for "
                           "time.invalid") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(OnlineTime::IsRetrievingTime()) << "a later attempt may start";
}

// With an empty address no query may begin, so there is nothing to wait for and t keeps the
// default value.
TEST_F(NetworkClock, NoServerAsksNothing) {
    UseServer("");
    OnlineTime::ForceSync();
    EXPECT_FALSE(OnlineTime::IsRetrievingTime());
    DateTime t;
    EXPECT_FALSE(OnlineTime::GetSyncDateTime(t));
    EXPECT_EQ(t, DateTime());
}

TEST_F(NetworkClock, ARealNtpServerGivesTheSystemTime) {
    const char* chronyd = "/usr/sbin/chronyd";
    TAMSEL_REQUIRE_MACHINE(std::filesystem::exists(chronyd), "chrony is not installed");
    const std::filesystem::path folder = std::filesystem::path(world.dataDir()) / "chrony";
    std::filesystem::create_directories(folder);
    // A free UDP port for the server.
    int port = 0;
    {
        // Borrows the fake server to have the system pick a port. The inner scope closes its
        // socket, since chronyd could not bind the port while it is held.
        FakeTimeServer probe;
        port = std::stoi(probe.address().substr(10));
    }
    const std::string conf = (folder / "chrony.conf").string();
    // "local stratum 8" makes chronyd answer from this machine's clock without any time source of
    // its own.
    std::ofstream(conf) << "port " << port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\n"
                        << "cmdport 0\nbindcmdaddress /\npidfile " << (folder / "chronyd.pid").string()
                        << "\ndriftfile " << (folder / "drift").string() << "\n";
    // -d keeps chronyd in the foreground as the direct child, -x stops it from adjusting the
    // system clock, and -U lets it start without root.
    std::vector<std::string> args{chronyd, "-d", "-x", "-U"};
    // As root, chronyd would otherwise switch to its own user, who may not be able to write in the
    // test's folder.
    if (::geteuid() == 0) args.insert(args.end(), {"-u", "root"});
    args.insert(args.end(), {"-f", conf});
    const pid_t pid = test_support::StartChild(args, {}, (folder / "chronyd.log").string());
    ASSERT_GT(pid, 0);
    test_support::ChildGuard guard{pid};
    UseServer("127.0.0.1:" + std::to_string(port));
    DateTime t;
    bool answered = false;
    // chronyd gives no sign that it is ready, so early queries may fail and are repeated up to 20
    // times.
    for (int attempt = 0; attempt < 20 && !answered; ++attempt) {
        OnlineTime::ForceSync();
        WaitForQuery();
        answered = OnlineTime::GetSyncDateTime(t);
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    test_support::StopChild(pid, SIGTERM);
    // The child has already been stopped, so the guard must not keep the pid of a process that has
    // ended.
    guard.pid = -1;
    ASSERT_TRUE(answered) << "chronyd did not answer";
    const DateTime utc = DateTime::UtcNow();
    EXPECT_NEAR(static_cast<double>(t.ticks() - utc.ticks()) / DateTime::TicksPerSecond, 0.0, 1.0);
}

}  // namespace
