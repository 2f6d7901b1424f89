/*
 * Holds one process-wide set of service addresses and drives the services that use them.
 * Configuring merges the content's values with the application's options, stores the result, then
 * hands the analytics and remote settings addresses to their services; the time server is just
 * stored for others to read. A pump moves HTTP work on first, then analytics, then tells the
 * subscribers of the event.
 */
#include "engine/platform/PlatformServices.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RemoteSettings.h"

namespace engine {

namespace {

ServiceEndpoints& Current() {
    static ServiceEndpoints e;
    return e;
}

}  // namespace

const ServiceEndpoints& PlatformServices::Configure(const ServiceEndpoints& fromContent) {
    ServiceEndpoints e = fromContent;
    // Without a running application the content's values stand. An option that is set but empty
    // still replaces the content's value, which turns that service off.
    if (const Application* app = Application::current()) {
        const ApplicationConfig& c = app->config();
        if (c.analyticsUrl) e.analyticsUrl = *c.analyticsUrl;
        if (c.remoteSettingsUrl) e.remoteSettingsUrl = *c.remoteSettingsUrl;
        if (c.timeServer) e.timeServer = *c.timeServer;
    }
    Current() = e;
    AnalyticsService::Get().SetCollectorUrl(e.analyticsUrl);
    RemoteSettings::Get().Start(e.remoteSettingsUrl);
    if (!e.analyticsUrl.empty()) Log::Info("Analytics collector: {}", e.analyticsUrl);
    if (!e.remoteSettingsUrl.empty()) Log::Info("Remote settings: {}", e.remoteSettingsUrl);
    if (!e.timeServer.empty()) Log::Info("Network time server: {}", e.timeServer);
    return Current();
}

const ServiceEndpoints& PlatformServices::endpoints() {
    return Current();
}

void PlatformServices::SetEndpoints(const ServiceEndpoints& endpoints) {
    Current() = endpoints;
}

void PlatformServices::Reset() {
    Current() = {};
    AnalyticsService::ResetShared();
    RemoteSettings::ResetShared();
}

void PlatformServices::Pump() {
    HttpClient::Get().Pump();
    // Analytics is pumped only if its shared instance exists already.
    if (AnalyticsService* analytics = AnalyticsService::shared()) analytics->Pump();
    pumped.Invoke();
}

bool PlatformServices::SplitHostPort(const std::string& text, std::string& host, int& port, int defaultPort) {
    const size_t colon = text.rfind(':');
    // A bare IPv6 address has colons of its own; the clock speaks IPv4, so one colon at most.
    if (colon == std::string::npos || text.find(':') != colon) {
        if (text.find(':') != std::string::npos) return false;
        host = text;
        port = defaultPort;
        return !host.empty();
    }
    host = text.substr(0, colon);
    const std::string_view digits(text.data() + colon + 1, text.size() - colon - 1);
    int p = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
    // "box:5000" gives "box" and 5000; "box:", "box:50x", ":123" and "box:70000" are refused. On
    // refusal port is unchanged, but host may already be overwritten.
    if (host.empty() || ec != std::errc() || end != digits.data() + digits.size() || p < 1 || p > 65535)
        return false;
    port = p;
    return true;
}

}  // namespace engine
