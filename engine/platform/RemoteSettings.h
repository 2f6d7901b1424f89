#pragma once
// Remote settings: text values by key, fetched as one JSON object of strings by GET when the
// service starts and on every ForceUpdate. The last values are kept in the preference store,
// so an offline start reads what the previous run fetched. A malformed answer keeps the
// values held; members that are not strings are skipped with a warning.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class HttpClient;

class RemoteSettings {
public:
    static constexpr const char* StoreKey = "TAMSEL_REMOTE_SETTINGS";
    static constexpr int RequestTimeoutMs = 10000;

    explicit RemoteSettings(HttpClient& http);
    ~RemoteSettings();
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // The service the game uses, sending with HttpClient::Get(); made on first use.
    static RemoteSettings& Get();
    static void ResetShared();

    // Reads the kept values, then fetches from `url` (http, https or file); empty: no fetch,
    // the kept values only.
    void Start(std::string url);
    // Fetches again; a fetch under way is not doubled.
    void ForceUpdate();

    // The shared service's value under `key`, or `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    std::string Value(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    bool fetching() const { return request_ != 0; }
    const std::string& url() const { return url_; }

    // Raised after a fetch replaced the values.
    Event<> updated;

    // The string members of a JSON object text; false (and `out` untouched) when the text is
    // no JSON object.
    static bool Parse(std::string_view text, std::map<std::string, std::string, std::less<>>& out);

private:
    void OnAnswer(long status, const std::string& body, const std::string& error);

    HttpClient& http_;
    std::string url_;
    std::map<std::string, std::string, std::less<>> values_;
    int request_ = 0;
};

}  // namespace engine
