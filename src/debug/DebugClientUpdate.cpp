#include "debug/DebugClientUpdate.h"

#include "debug/DebugClient.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DebugClientUpdate, engine::Behaviour) {}

void DebugClientUpdate::Update() {
    if (!DebugClient::linkOn()) return;
    const int port = DebugClient::Update();
    if (port > 0 && port != loggedPort_) {
        loggedPort_ = port;
        engine::Log::Info("Debug link listening on 127.0.0.1:{}", port);
    }
}

}  // namespace Tamsel
