#pragma once
// A clock taken from a network time server: one SNTP query over IPv4 UDP, asked again when
// the answer is older than the re-sync period. The exchange (host lookup included) runs on a
// worker thread; the getters return at once with what is held. The server is the platform
// services' time server (host[:port]); with none set, nothing is asked.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/data/DateTime.h"

namespace VeskShared {

class OnlineTime {
public:
    // Durations count the date-time's ticks (100 ns).
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    static constexpr int ReceiveTimeoutMs = 5000;
    static constexpr size_t PacketSize = 48;

    // Starts a query now; nothing while one is under way.
    static void ForceSync();
    // An answer is held and it is not stale.
    static bool HasNetworkTimeBeenSet();
    static void SetResyncAfterTime(int minutes);
    // Each starts a query when one is due, then returns what is held; false: the values are
    // the zero date (or follow from it) and must not be used.
    static bool GetSyncDate(engine::DateTime& time, bool forceSync = false);
    static bool GetSyncDateTime(engine::DateTime& time, bool forceSync = false);
    // The network time moved on by the device time since the answer.
    static bool GetCurrentDateTime(engine::DateTime& time, bool forceSync = false);
    static bool GetTimeUntil(const engine::DateTime& compareTime, Duration& timeUntil, bool& hasPassedTime,
                             bool forceSync = false);
    // The device's local now minus the local time of the answer (signed).
    static Duration GetTimeSinceLastSync();
    static bool IsRetrievingTime();

    // Turns a host name into an IPv4 address (network byte order); false with the reason.
    using Resolver = std::function<bool(const std::string& host, uint32_t& address, std::string& error)>;
    // Replaces the system's resolver (tests); an empty one restores it.
    static void SetResolver(Resolver resolver);

    // The server's transmit time from an answer, in milliseconds since 1900-01-01 (seconds
    // with the top bit clear count from the 2036 era); none, with the reason, for an answer
    // that is too short, not from a server, unsynchronised, of no stratum or without a time.
    static std::optional<int64_t> DecodeAnswer(const uint8_t* data, size_t size, std::string& reason);
    // 1900-01-01 00:00 plus `milliseconds`, without a zone.
    static engine::DateTime FromNtpMilliseconds(int64_t milliseconds);

    // Waits for a query under way to end and forgets the answer (tests).
    static void Reset();

private:
    static bool ShouldSync(bool forceSync);
    static void EnsureNetworkTime(bool forceSync);
    static void RetrieveNetworkTime();
    static void OnConnect(int socket, std::string host, int port, Resolver resolver);
    static void StoreAnswer(int64_t ntpMilliseconds);

    static inline std::atomic<bool> m_IsRetrievingTime{false};
    static inline std::atomic<bool> m_IsNetworkTimeSet{false};
    // The three date-times as ticks: written by the worker before the flags (release), read
    // after them (acquire).
    static inline std::atomic<int64_t> m_LocalSyncDateTime{0};
    static inline std::atomic<int64_t> m_NetworkDateTime{0};
    static inline std::atomic<int64_t> m_NetworkDate{0};
    static inline Duration m_ResyncAfterTime = std::chrono::minutes(10);
};

}  // namespace VeskShared
