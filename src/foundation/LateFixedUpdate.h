#pragma once
// Calls `call` in every physics step after every other component's FixedUpdate, whatever the
// order the components were made in. The game mode binds its late step here, which steps the
// native collision world.

#include <functional>
#include <limits>

#include "engine/core/Component.h"

namespace Tamsel {

using VoidDelegate = std::function<void()>;

class LateFixedUpdate : public engine::Behaviour {
public:
    static constexpr int executionOrder = std::numeric_limits<int>::max();

    VoidDelegate call;

    void FixedUpdate() override;
};

}  // namespace Tamsel
