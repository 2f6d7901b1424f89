#pragma once
// Where the platform services (analytics collector, remote settings, network time server)
// are reached, and the one pump of their non-blocking work. The game hands over the values
// of its content; an option given on the command line wins. Empty means off.

#include <optional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"

namespace engine {

struct ServiceEndpoints {
    std::string analyticsUrl;
    std::string remoteSettingsUrl;
    std::string timeServer;  // host[:port], port 123 when none is given
};

class PlatformServices {
public:
    // The content's endpoints, each overridden by the application's option when one was
    // given; starts the remote settings. Returns what is used.
    static const ServiceEndpoints& Configure(const ServiceEndpoints& fromContent);
    static const ServiceEndpoints& endpoints();
    // Sets the endpoints without starting anything (tests).
    static void SetEndpoints(const ServiceEndpoints& endpoints);
    static void Reset();

    // Moves every service's network work on; never blocks.
    static void Pump();
    // Raised by every Pump, for services above the engine that keep a schedule.
    static inline Event<> pumped;

    // "host[:port]" into its parts; false for an empty host or a port outside 1..65535.
    static bool SplitHostPort(const std::string& text, std::string& host, int& port, int defaultPort = 123);
};

// Pumps the platform services at the start of every frame.
class PlatformServicesModule : public EngineModule {
public:
    void BeginFrame() override { PlatformServices::Pump(); }
};

}  // namespace engine
