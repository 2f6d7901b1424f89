#pragma once
// Runs the debug link's message pump each frame while the link is on, and logs the port
// the link listens on once it is bound.

#include "engine/core/Component.h"

namespace Tamsel {

class DebugClientUpdate : public engine::Behaviour {
public:
    void Update() override;

private:
    int loggedPort_ = -1;
};

}  // namespace Tamsel
