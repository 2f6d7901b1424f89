#pragma once
// Calls `call` in every frame's LateUpdate after every other component's, whatever the order the
// components were made in. The timed stage applies its palette here, once per frame.

#include <functional>
#include <limits>

#include "engine/core/Component.h"

namespace Tamsel {

class LateUpdateCall : public engine::Behaviour {
public:
    static constexpr int executionOrder = std::numeric_limits<int>::max();

    std::function<void()> call;

    void LateUpdate() override;
};

}  // namespace Tamsel
