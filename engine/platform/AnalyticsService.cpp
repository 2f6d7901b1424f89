/*
 * Takes events from Report into a persistent queue and posts them to the collector from Pump, one
 * batch at a time. SetCollectorUrl has to come before Start, because Start does nothing without a
 * URL; Report and Pump do nothing until Start has made the queue. Pump remembers the sequence
 * numbers it sent in inFlight_, and OnAnswer uses them to remove the batch or leaves it queued for
 * a later try. A non-zero request_ marks a request under way and holds back further ones. Discard
 * undoes Start and also clears what an earlier run left behind.
 */
#include "engine/platform/AnalyticsService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

// Holds the one shared instance: Get fills it, ResetShared empties it, and shared() looks without
// creating. References from Get end with ResetShared.
std::unique_ptr<AnalyticsService>& Shared() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}

// Formats the time in UTC with the milliseconds padded to three digits, so 5 ms past the second
// ends in ".005Z".
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

// Tells failures that may pass from final refusals: 503 is tried again, 404 is not. A status of 0
// counts as a failure that may pass.
bool Retryable(long status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

}  // namespace

AnalyticsService::AnalyticsService(std::string queuePath, std::string installId, HttpClient& http)
    : queuePath_(std::move(queuePath)), installId_(std::move(installId)), http_(http) {}

// The answer callback holds a bare this, so a pending request is cancelled before the object goes.
AnalyticsService::~AnalyticsService() {
    if (request_) http_.Cancel(request_);
}

AnalyticsService& AnalyticsService::Get() {
    std::unique_ptr<AnalyticsService>& s = Shared();
    if (!s) {
        // A data folder this game cannot write (another game holds it, or it is read-only)
        // keeps the queue in memory.
        PreferenceStore& store = PreferenceStore::Get();
        std::string path;
        if (store.access() == PreferenceStore::Access::ReadWrite)
            path = (std::filesystem::path(Application::dataPath()) / AnalyticsQueue::FileName).string();
        s = std::make_unique<AnalyticsService>(path, DeviceInfo::deviceUniqueIdentifier(), HttpClient::Get());
    }
    return *s;
}

AnalyticsService* AnalyticsService::shared() {
    return Shared().get();
}

void AnalyticsService::ResetShared() {
    Shared().reset();
}

void AnalyticsService::SetCollectorUrl(std::string url) {
    url_ = std::move(url);
}

void AnalyticsService::Start() {
    // A second Start keeps the open queue.
    if (queue_ || url_.empty()) return;
    if (queuePath_.empty())
        Log::Warning(
            "Analytics: the data folder cannot be written; events are kept in memory until the game ends");
    queue_ = std::make_unique<AnalyticsQueue>(queuePath_);
    if (const int64_t waiting = queue_->size(); waiting > 0)
        Log::Info("Analytics: {} events from an earlier run wait for the collector", waiting);
}

// Works without a prior Start, so a file from an earlier run is deleted even if this run never
// opened it.
void AnalyticsService::Discard() {
    if (request_) http_.Cancel(request_);
    request_ = 0;
    inFlight_.clear();
    // Closes the database before its files are removed below.
    queue_.reset();
    if (queuePath_.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(queuePath_, ec)) {
        AnalyticsQueue::DeleteFiles(queuePath_);
        Log::Info("Analytics: no consent; the queued events were deleted unsent");
    }
}

std::optional<std::string> AnalyticsService::Report(const Event& event) {
    if (!queue_ || url_.empty()) return std::nullopt;
    if (event.sink == Sink::Engine && !engineCollection_) return std::nullopt;
    std::string id;
    // Push calls the lambda before it returns, so id is filled by the time it is handed back. With
    // install id "abc" and sequence number 42 the event becomes "abc-42", and a resend carries
    // that same id because the finished text is what is stored.
    queue_->Push([&](int64_t seq) {
        id = installId_ + "-" + std::to_string(seq);
        return ToJson(event, id, UtcNow());
    });
    return id;
}

int64_t AnalyticsService::queued() const {
    return queue_ ? queue_->size() : 0;
}

std::vector<std::string> AnalyticsService::Pending(size_t max) const {
    std::vector<std::string> out;
    if (queue_)
        for (AnalyticsQueue::Entry& e : queue_->Oldest(max)) out.push_back(std::move(e.json));
    return out;
}

void AnalyticsService::Pump() {
    if (!queue_ || url_.empty() || request_) return;
    // The steady clock keeps the wait right when the system time is changed.
    if (retryDelay_ > 0.0 && std::chrono::steady_clock::now() < nextTry_) return;
    const std::vector<AnalyticsQueue::Entry> batch = queue_->Oldest(BatchSize);
    if (batch.empty()) return;
    // The queued texts are already JSON, so they are joined as they are: two events a and b give
    // {"events":[a,b]}. Their numbers are kept because new events may arrive before the answer
    // does.
    std::string body = "{\"events\":[";
    inFlight_.clear();
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i) body += ',';
        body += batch[i].json;
        inFlight_.push_back(batch[i].seq);
    }
    body += "]}";
    HttpRequest r;
    r.method = "POST";
    r.url = url_;
    r.body = std::move(body);
    r.headers = {"Content-Type: application/json"};
    r.timeoutMs = RequestTimeoutMs;
    request_ = -1;  // a request that fails at once answers inside Start
    const int id = http_.Start(r, [this](const HttpResponse& a) { OnAnswer(a.status, a.error); });
    // If OnAnswer already ran inside Start, request_ is 0 by now and must stay so; storing the id
    // of a finished request would make Pump wait for an answer that has already come.
    if (request_ == -1) request_ = id;
}

void AnalyticsService::OnAnswer(long status, const std::string& error) {
    request_ = 0;
    // The batch is taken out of the member first, and the explicit clear gives the moved-from
    // vector a known empty state.
    const std::vector<int64_t> batch = std::move(inFlight_);
    inFlight_.clear();
    if (error.empty() && status >= 200 && status < 300) {
        if (queue_) queue_->Remove(batch);
        retryDelay_ = 0.0;
        return;
    }
    if (!error.empty() || Retryable(status)) {
        // Failures in a row wait 1, 2, 4 and so on up to 256 s; the tenth would be 512 and is held
        // at 300. Any answer that settles a batch sets the delay back to 0.
        retryDelay_ = retryDelay_ <= 0.0 ? FirstRetrySeconds : std::min(retryDelay_ * 2.0, LastRetrySeconds);
        nextTry_ = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(retryDelay_));
        Log::Warning("Analytics: the collector did not take {} events ({}); trying again in {} s",
                     batch.size(), error.empty() ? "status " + std::to_string(status) : error, retryDelay_);
        return;
    }
    Log::Warning("Analytics: the collector refused {} events with status {}; they are dropped", batch.size(),
                 status);
    // A refused batch is removed like a delivered one, otherwise it would stay the oldest and
    // block everything behind it.
    if (queue_) queue_->Remove(batch);
    retryDelay_ = 0.0;
}

// The ordered JSON type writes the keys in the order they are set here.
std::string AnalyticsService::ToJson(const Event& event, const std::string& id, const std::string& utcTime) {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["sink"] = event.sink == Sink::Game ? "game" : "engine";
    j["kind"] = event.kind;
    j["names"] = event.names;
    // Starts as an explicit object so that an event without values writes {} and not null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The visit keeps each value's own type, so numbers stay JSON numbers and strings are quoted.
    // When a key occurs twice, the later value wins.
    for (const auto& [key, v] : event.values) std::visit([&, &k = key](const auto& x) { values[k] = x; }, v);
    j["values"] = values;
    j["time"] = utcTime;
    // Texts from content may hold anything; invalid UTF-8 is replaced rather than thrown on.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
