#pragma once
// The desktop's analytics back end, in place of a phone's analytics kit and the engine's own
// service: every event is queued on disk (AnalyticsQueue) and sent to a collector as JSON
// batches over HTTP. Nothing is queued before Start() (the player's consent), nothing is
// queued without a collector URL, and nothing leaves the machine unless that URL says so.
//
// Sending: at most one request at a time, batches of at most BatchSize events, oldest
// first. A 2xx answer removes the batch; a network error, 5xx, 408 or 429 tries again
// after 1 s, doubling up to 5 min; any other answer drops the batch with a warning.
// Delivery is at least once: a batch sent but not yet removed when the game dies is sent
// again, with the same ids.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsQueue;
class HttpClient;

class AnalyticsService {
public:
    using Value = std::variant<int64_t, double, std::string>;
    using Values = std::vector<std::pair<std::string, Value>>;

    // Who reported an event: the game's analytics kit or the engine's custom events.
    enum class Sink { Game, Engine };
    struct Event {
        Sink sink = Sink::Game;
        std::string kind;                // "progression", "design", "resource", "custom"
        std::vector<std::string> names;  // ids, statuses, currencies, the custom event's name
        Values values;                   // amounts, scores, the custom event's parameters
    };

    static constexpr size_t BatchSize = 100;
    static constexpr double FirstRetrySeconds = 1.0;
    static constexpr double LastRetrySeconds = 300.0;
    static constexpr int RequestTimeoutMs = 15000;

    // `queuePath` empty: the queue stays in memory. `installId` starts every event's id.
    AnalyticsService(std::string queuePath, std::string installId, HttpClient& http);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The service of the user data folder, sending with HttpClient::Get(); made on first use.
    static AnalyticsService& Get();
    // Forgets the shared service (tests; the queue file stays).
    static void ResetShared();
    // The shared service when it was made; null before.
    static AnalyticsService* shared();

    // The collector's URL; empty switches sending and queueing off.
    void SetCollectorUrl(std::string url);
    const std::string& collectorUrl() const { return url_; }

    // With consent: opens the queue (what an earlier run left is sent too).
    void Start();
    bool started() const { return queue_ != nullptr; }
    // Without consent: closes the queue and deletes its file unsent.
    void Discard();

    // The engine sink's switch, set by the game to match the consent.
    void SetEngineCollection(bool enabled) { engineCollection_ = enabled; }
    bool engineCollection() const { return engineCollection_; }

    // Queues the event (committed before it returns); dropped while not started, without a
    // collector, and for the engine sink while its collection is off. Returns the id given.
    std::optional<std::string> Report(const Event& event);
    // Starts the next batch when one is due; the frame calls it.
    void Pump();

    int64_t queued() const;
    // The queued events' JSON texts, oldest first.
    std::vector<std::string> Pending(size_t max = BatchSize) const;
    bool sending() const { return request_ != 0; }
    double retryDelay() const { return retryDelay_; }
    const std::string& queuePath() const { return queuePath_; }

    // The event's JSON text as it is queued and sent.
    static std::string ToJson(const Event& event, const std::string& id, const std::string& utcTime);

private:
    void OnAnswer(long status, const std::string& error);

    std::string queuePath_;
    std::string installId_;
    HttpClient& http_;
    std::string url_;
    std::unique_ptr<AnalyticsQueue> queue_;
    bool engineCollection_ = false;
    int request_ = 0;
    std::vector<int64_t> inFlight_;
    double retryDelay_ = 0.0;
    std::chrono::steady_clock::time_point nextTry_{};
};

}  // namespace engine
