#pragma once
// The game's side of the debug link: pumps the messages the link module queued into the
// evaluator, sends log lines back when the tool asks for them and reports the machine's
// address. The module is loaded only when the link is switched on.

#include <string>

namespace Tamsel {

class DebugClient {
public:
    DebugClient() = delete;

    // The module reads its port from this; main sets it before any thread starts.
    static constexpr const char* kPortVariable = "TAMSEL_DEBUG_LINK_PORT";
    // Where the module writes its per-run token; main sets it beside the port.
    static constexpr const char* kTokenFileVariable = "TAMSEL_DEBUG_LINK_TOKEN_FILE";

    // Creates the evaluator host once; the link stays off unless its module loads.
    static void Initialize();
    // The message pump; returns what the module's connection step returned.
    static int Update();
    static void Execute(const std::string& expression);
    // 7-bit ASCII; other characters become '?'. Level: 0 log, 1 warning, 2 error.
    static void SendLog(const std::string& msg, int type);
    static bool redirectLog();
    // The option asked for the link and its module loaded.
    static bool linkOn();
    // Connections the module dropped for want of the right token.
    static int refusedConnections();
    // The first IPv4 address of the machine's interfaces that is not loopback.
    static std::string localAddress();
};

}  // namespace Tamsel
