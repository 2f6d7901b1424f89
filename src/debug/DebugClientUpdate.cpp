/*
 * Pumps the debug link once a frame and turns what it reports into log lines. The last port, a
 * failure flag and the last refused count are kept in the component, so a state that lasts is
 * logged once and not every frame.
 */
#include "debug/DebugClientUpdate.h"

#include <cstdlib>

#include "debug/DebugClient.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DebugClientUpdate, engine::Behaviour) {}

void DebugClientUpdate::Update() {
    if (!DebugClient::linkOn()) return;
    const int port = DebugClient::Update();
    const char* file = std::getenv(DebugClient::kTokenFileVariable);
    // A port of 0 matches neither branch and logs nothing. A changed port is logged again.
    if (port > 0 && port != loggedPort_) {
        loggedPort_ = port;
        engine::Log::Info("Debug link listening on 127.0.0.1:{} (token in {})", port, file ? file : "");
    } else if (port < 0 && !loggedFailure_) {
        loggedFailure_ = true;
        const char* asked = std::getenv(DebugClient::kPortVariable);
        engine::Log::Error("The debug link cannot listen on port {} with its token in {}; the link stays off",
                           asked ? asked : "?", file ? file : "(no file)");
    }
    const int refused = DebugClient::refusedConnections();
    if (refused > loggedRefused_) {
        // A rise from 2 to 5 is logged as 3.
        engine::Log::Warning("Debug link: dropped {} connection(s) that did not open with the token in time",
                             refused - loggedRefused_);
        loggedRefused_ = refused;
    }
}

}  // namespace Tamsel
