/*
 * Holds text settings by key, filled first from the string kept in the preference store and then
 * from an HTTP answer that replaces them. Start reads the kept text and hands over to ForceUpdate,
 * whose callback ends in OnAnswer; both sources go through Parse, so they obey the same rules. A
 * failed fetch or an unreadable answer leaves the values held as they are. request_ ties the steps
 * together: 0 is idle, -1 is a request being started, any other value is the id to cancel.
 */
#include "engine/platform/RemoteSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

std::unique_ptr<RemoteSettings>& Shared() {
    static std::unique_ptr<RemoteSettings> settings;
    return settings;
}

}  // namespace

RemoteSettings::RemoteSettings(HttpClient& http) : http_(http) {}

RemoteSettings::~RemoteSettings() {
    // The callback captures this, so a request still under way must not outlive the object. 0 and
    // -1 are no ids and are not cancelled.
    if (request_ > 0) http_.Cancel(request_);
}

RemoteSettings& RemoteSettings::Get() {
    std::unique_ptr<RemoteSettings>& s = Shared();
    if (!s) s = std::make_unique<RemoteSettings>(HttpClient::Get());
    return *s;
}

void RemoteSettings::ResetShared() {
    Shared().reset();
}

bool RemoteSettings::Parse(std::string_view text, std::map<std::string, std::string, std::less<>>& out) {
    // The false argument turns exceptions off, so bad text comes back as a discarded value.
    // {"a":"1","b":2} is accepted and yields only a.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::map<std::string, std::string, std::less<>> parsed;
    for (const auto& [key, value] : j.items()) {
        if (value.is_string())
            parsed.emplace(key, value.get<std::string>());
        else
            Log::Warning("Remote settings: '{}' is not a text value and is skipped", key);
    }
    // Assigned last and as a whole: a key absent from the new text disappears, and no failure can
    // leave a half-filled map.
    out = std::move(parsed);
    return true;
}

void RemoteSettings::Start(std::string url) {
    url_ = std::move(url);
    const std::string kept = PreferenceStore::Get().GetString(StoreKey);
    if (!kept.empty() && !Parse(kept, values_))
        Log::Warning("Remote settings: the kept values cannot be read; none are used until a fetch");
    ForceUpdate();
}

void RemoteSettings::ForceUpdate() {
    if (url_.empty() || request_ != 0) return;
    HttpRequest r;
    r.url = url_;
    r.timeoutMs = RequestTimeoutMs;
    // It also keeps a second ForceUpdate from starting another request meanwhile.
    request_ = -1;  // a request that fails at once answers inside Start
    const int id = http_.Start(r, [this](const HttpResponse& a) { OnAnswer(a.status, a.body, a.error); });
    // If the answer came inside Start, OnAnswer has already reset request_ to 0; storing the id
    // then would make fetching() stay true and block every later fetch.
    if (request_ == -1) request_ = id;
}

void RemoteSettings::OnAnswer(long status, const std::string& body, const std::string& error) {
    // Cleared before anything else, so a listener of updated can call ForceUpdate and the early
    // returns leave the service idle.
    request_ = 0;
    if (!error.empty() || status < 200 || status >= 300) {
        Log::Warning("Remote settings: {} could not be fetched ({}); the values held stay", url_,
                     error.empty() ? "status " + std::to_string(status) : error);
        return;
    }
    if (!Parse(body, values_)) {
        Log::Warning("Remote settings: the answer from {} is no JSON object; the values held stay", url_);
        return;
    }
    // Written from the filtered values, not the raw body, so skipped members are not kept.
    nlohmann::json keep = nlohmann::json::object();
    for (const auto& [k, v] : values_) keep[k] = v;
    PreferenceStore::Get().SetString(StoreKey, keep.dump());
    updated.Invoke();
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get().Value(key, defaultValue);
}

std::string RemoteSettings::Value(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(defaultValue);
}

bool RemoteSettings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

}  // namespace engine
