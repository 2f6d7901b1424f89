#pragma once
// Runs the debug link's message pump each frame while the link is on, and logs where the
// link listens and where its token is (never the token), or why it does not, and each tool
// it sent away for want of the token.

#include "engine/core/Component.h"

namespace Tamsel {

class DebugClientUpdate : public engine::Behaviour {
public:
    void Update() override;

private:
    int loggedPort_ = -1;
    bool loggedFailure_ = false;
    int loggedRefused_ = 0;
};

}  // namespace Tamsel
