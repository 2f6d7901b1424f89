/*
 * Holds one network time together with the local time at which it was stored, and answers time
 * questions from that pair. A getter starts a query when the answer is missing or stale:
 * RetrieveNetworkTime opens a socket and hands it to a detached thread running OnConnect, which
 * resolves the host, exchanges one packet, checks it with DecodeAnswer and publishes it through
 * StoreAnswer. m_IsRetrievingTime marks a query under way and m_IsNetworkTimeSet marks a usable
 * answer; every path that ends a query must clear the first, or no later query can start.
 */
#include "services/OnlineTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace VeskShared {

namespace {

constexpr const char* kStartWarning = "RetrieveNetworkTime | Could not retrieve online time! Reason: ";
constexpr const char* kAnswerWarning = "OnConnect | Could not retrieve online time! Reason: ";

// Blocks until the lookup ends and takes the first IPv4 address found. The address stays in
// network byte order, as OnConnect copies it unchanged into the socket address.
bool SystemResolve(const std::string& host, uint32_t& address, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0 || !found) {
        error = "cannot resolve " + host + ": " + ::gai_strerror(code);
        return false;
    }
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return true;
}

// The resolver is copied into the worker when a query starts, so replacing it does not affect a
// query already under way.
OnlineTime::Resolver& CurrentResolver() {
    static OnlineTime::Resolver resolver;
    return resolver;
}

// Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t ReadBigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Local time now from the system clock: the worker must not read a clock the main thread may
// replace.
int64_t LocalNowTicks() {
    using namespace std::chrono;
    // Microseconds times 10 gives ticks of 100 ns.
    const int64_t utc = engine::DateTime::UnixEpochTicks +
                        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() * 10;
    return engine::DateTime(utc, engine::DateTimeKind::Utc).ToLocalTime().ticks();
}

}  // namespace

// ---- decoding ----------------------------------------------------------------------------

std::optional<int64_t> OnlineTime::DecodeAnswer(const uint8_t* data, size_t size, std::string& reason) {
    // Longer answers are accepted; bytes after the first 48 are ignored.
    if (size < PacketSize) {
        reason = "the answer has " + std::to_string(size) + " bytes, not " + std::to_string(PacketSize);
        return std::nullopt;
    }
    // The first byte packs leap (top two bits), version (three bits) and mode (low three bits):
    // 0x1C gives leap 0, version 3, mode 4.
    const int leap = data[0] >> 6;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    if (mode != 4) {
        reason = "the answer is in mode " + std::to_string(mode) + ", not a server's";
        return std::nullopt;
    }
    if (leap == 3) {
        reason = "the server is not synchronised";
        return std::nullopt;
    }
    if (stratum < 1 || stratum > 15) {
        reason = "the server gives stratum " + std::to_string(stratum);
        return std::nullopt;
    }
    // The transmit timestamp is 32 bits of whole seconds followed by 32 bits of binary fraction.
    const uint32_t seconds = ReadBigEndian(data + 40);
    const uint32_t fraction = ReadBigEndian(data + 44);
    if (seconds == 0 && fraction == 0) {
        reason = "the answer holds no transmit time";
        return std::nullopt;
    }
    // Seconds with the top bit clear are past 7 February 2036, in the next era.
    int64_t s = seconds;
    // For example, a seconds field of 100 becomes 4294967396.
    if ((seconds & 0x80000000u) == 0) s += int64_t{1} << 32;
    // The fraction counts units of 1/2^32 second: 0x80000000 * 1000 >> 32 gives 500 ms. The
    // product needs 64 bits, and the shift rounds down.
    return s * 1000 + static_cast<int64_t>((uint64_t{fraction} * 1000) >> 32);
}

engine::DateTime OnlineTime::FromNtpMilliseconds(int64_t milliseconds) {
    static const int64_t epoch1900 = engine::DateTime(1900, 1, 1).ticks();
    return engine::DateTime(epoch1900 + milliseconds * engine::DateTime::TicksPerMillisecond);
}

// ---- state -------------------------------------------------------------------------------

bool OnlineTime::ShouldSync(bool forceSync) {
    // With no answer held there is no sync time to measure from, so a query is due at once.
    if (!m_IsNetworkTimeSet.load(std::memory_order_acquire) || forceSync) return true;
    const Duration since = GetTimeSinceLastSync();
    // The magnitude is compared because a device clock set back makes the difference negative.
    // With a period of 10 minutes, both 11 and -11 minutes call for a query, while exactly 10 does
    // not.
    return (since < Duration::zero() ? -since : since) > m_ResyncAfterTime;
}

bool OnlineTime::HasNetworkTimeBeenSet() {
    return m_IsNetworkTimeSet.load(std::memory_order_acquire) && !ShouldSync(false);
}

void OnlineTime::SetResyncAfterTime(int minutes) {
    m_ResyncAfterTime = std::chrono::minutes(minutes);
}

bool OnlineTime::IsRetrievingTime() {
    return m_IsRetrievingTime.load(std::memory_order_acquire);
}

OnlineTime::Duration OnlineTime::GetTimeSinceLastSync() {
    return Duration(engine::DateTime::Now().ticks() - m_LocalSyncDateTime.load(std::memory_order_relaxed));
}

void OnlineTime::EnsureNetworkTime(bool forceSync) {
    // Starting a query clears the set flag, so a getter that triggers one normally returns false
    // and has to be asked again once the worker has answered.
    if (ShouldSync(forceSync)) RetrieveNetworkTime();
}

bool OnlineTime::GetSyncDate(engine::DateTime& time, bool forceSync) {
    EnsureNetworkTime(forceSync);
    // The flag is loaded before the date: seeing true through the acquire load guarantees that the
    // date stored ahead of it is visible. In the other order, true could come with a date read too
    // early.
    const bool set = m_IsNetworkTimeSet.load(std::memory_order_acquire);
    time = engine::DateTime(m_NetworkDate.load(std::memory_order_relaxed));
    return set;
}

bool OnlineTime::GetSyncDateTime(engine::DateTime& time, bool forceSync) {
    EnsureNetworkTime(forceSync);
    const bool set = m_IsNetworkTimeSet.load(std::memory_order_acquire);
    time = engine::DateTime(m_NetworkDateTime.load(std::memory_order_relaxed));
    return set;
}

bool OnlineTime::GetCurrentDateTime(engine::DateTime& time, bool forceSync) {
    EnsureNetworkTime(forceSync);
    const bool set = m_IsNetworkTimeSet.load(std::memory_order_acquire);
    // Network time 12:00 stored at local 14:00 and read at local 14:03 gives 12:03. The zone
    // difference cancels out because local time is subtracted only from local time.
    time = engine::DateTime(m_NetworkDateTime.load(std::memory_order_relaxed))
               .AddTicks(GetTimeSinceLastSync().count());
    return set;
}

bool OnlineTime::GetTimeUntil(const engine::DateTime& compareTime, Duration& timeUntil, bool& hasPassedTime,
                              bool forceSync) {
    EnsureNetworkTime(forceSync);
    const bool set = m_IsNetworkTimeSet.load(std::memory_order_acquire);
    // With a target of 13:00, a network time of 12:00 and 3 minutes since the sync, 57 minutes
    // remain. Raw ticks are compared, so `compareTime` must be in UTC like the network time.
    timeUntil = Duration(compareTime.ticks() - m_NetworkDateTime.load(std::memory_order_relaxed)) -
                GetTimeSinceLastSync();
    // A target reached exactly counts as passed.
    hasPassedTime = timeUntil <= Duration::zero();
    return set;
}

void OnlineTime::SetResolver(Resolver resolver) {
    CurrentResolver() = std::move(resolver);
}

void OnlineTime::Reset() {
    // The receive timeout plus 2 seconds, 7 seconds in total, bounds the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReceiveTimeoutMs + 2000);
    while (IsRetrievingTime() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A resolver set through SetResolver stays in place.
    m_IsNetworkTimeSet.store(false, std::memory_order_release);
    m_LocalSyncDateTime = 0;
    m_NetworkDateTime = 0;
    m_NetworkDate = 0;
    m_ResyncAfterTime = std::chrono::minutes(10);
}

// ---- the query ---------------------------------------------------------------------------

void OnlineTime::ForceSync() {
    RetrieveNetworkTime();
}

void OnlineTime::RetrieveNetworkTime() {
    if (m_IsRetrievingTime.load(std::memory_order_acquire)) return;
    const std::string& server = engine::PlatformServices::endpoints().timeServer;
    if (server.empty()) {
        // Without an answer each getter call comes through here, so the message is logged once.
        static bool told = false;
        if (!told) engine::Log::Info("Network time: no time server is set; the clock is not asked");
        told = true;
        return;
    }
    // Both flags change before the thread starts. Set afterwards, they could overwrite what a fast
    // worker had stored and leave the query marked as running for good.
    m_IsRetrievingTime.store(true, std::memory_order_release);
    m_IsNetworkTimeSet.store(false, std::memory_order_release);

    auto fail = [](const std::string& why) {
        engine::Log::Warning("{}{}", kStartWarning, why);
        m_IsRetrievingTime.store(false, std::memory_order_release);
    };
    std::string host;
    int port = 0;
    if (!engine::PlatformServices::SplitHostPort(server, host, port))
        return fail("the time server '" + server + "' is not HOST[:PORT]");
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(std::string("no socket: ") + std::strerror(errno));
    // Splits milliseconds into seconds and microseconds: 5000 gives 5 s and 0 us.
    timeval timeout{ReceiveTimeoutMs / 1000, (ReceiveTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // The thread constructor throws when no thread can be started, and the socket is then still
    // owned here. Once started, OnConnect owns it and closes it on every path.
    try {
        // Detached: quitting never waits for an answer.
        std::thread(&OnlineTime::OnConnect, fd, std::move(host), port, CurrentResolver()).detach();
    } catch (const std::exception& e) {
        ::close(fd);
        fail(e.what());
    }
}

// Runs on the worker thread and touches shared state only through the atomics. Failures up to the
// connect go through failStart, later ones through failAnswer; both close the socket and let a new
// query start.
void OnlineTime::OnConnect(int fd, std::string host, int port, Resolver custom) {
    auto failStart = [fd](const std::string& why) {
        ::close(fd);
        engine::Log::Warning("{}{}", kStartWarning, why);
        m_IsRetrievingTime.store(false, std::memory_order_release);
    };
    // The lookup runs here: without a network it can take seconds.
    uint32_t address = 0;
    std::string error;
    if (!(custom ? custom(host, address, error) : SystemResolve(host, address, error)))
        return failStart(error);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = address;
    // Connecting a UDP socket sends nothing; it fixes the peer, so `send` needs no address.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        return failStart(std::string("cannot connect: ") + std::strerror(errno));

    auto failAnswer = [fd](const std::string& why) {
        ::close(fd);
        engine::Log::Warning("{}{}", kAnswerWarning, why);
        m_IsNetworkTimeSet.store(false, std::memory_order_release);
        m_IsRetrievingTime.store(false, std::memory_order_release);
    };
    // Larger than the 48 bytes sent, so an answer with trailing fields still fits; the request's
    // remaining bytes must be zero.
    uint8_t packet[512] = {};
    packet[0] = 0x1B;  // leap 0, version 3, mode 3 (client)
    if (::send(fd, packet, PacketSize, 0) != static_cast<ssize_t>(PacketSize))
        return failAnswer(std::string("send failed: ") + std::strerror(errno));
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got =
        ::recvfrom(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got < 0) {
        // Saved at once, since building the message could change errno. EAGAIN or EWOULDBLOCK
        // means the receive timeout ran out.
        const int e = errno;
        return failAnswer(e == EAGAIN || e == EWOULDBLOCK
                              ? "no answer within " + std::to_string(ReceiveTimeoutMs) + " ms"
                              : std::string("receive failed: ") + std::strerror(e));
    }
    // Both sides are in network byte order, so they compare without conversion.
    if (from.sin_addr.s_addr != to.sin_addr.s_addr || from.sin_port != to.sin_port)
        return failAnswer("the answer came from another address");
    std::string reason;
    const std::optional<int64_t> milliseconds = DecodeAnswer(packet, static_cast<size_t>(got), reason);
    if (!milliseconds) return failAnswer(reason);
    ::close(fd);
    StoreAnswer(*milliseconds);
}

// The order matters: the date-times go first, then the release store that publishes them, and the
// retrieving flag last, so that no new query starts while this one is still storing.
void OnlineTime::StoreAnswer(int64_t ntpMilliseconds) {
    const engine::DateTime network = FromNtpMilliseconds(ntpMilliseconds);
    m_NetworkDateTime.store(network.ticks(), std::memory_order_relaxed);
    // Taken right beside the network time, since later readings add the local time elapsed from
    // this moment.
    m_LocalSyncDateTime.store(LocalNowTicks(), std::memory_order_relaxed);
    m_NetworkDate.store(network.date().ticks(), std::memory_order_relaxed);
    m_IsNetworkTimeSet.store(true, std::memory_order_release);
    m_IsRetrievingTime.store(false, std::memory_order_release);
}

}  // namespace VeskShared
