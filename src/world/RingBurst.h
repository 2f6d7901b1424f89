#pragma once
// Things that burst out of a point (crystal combos, spice fragments) open in a ring of radius 4
// with the ease-out 4 x (1 - (1 - t)^2) over 1 s of physics steps.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Tamsel {

struct RingBurst {
    static constexpr float Radius = 4.0f;
    static constexpr float FullTurn = 6.2831855f;

    // Offset of entry `index` of `count` from the centre at burst time `t` (seconds).
    static engine::Vector2 Offset(int index, int count, float t);

    // Moves the entities out from `center` over the burst, then lets them be picked up. One taken
    // back to its pool meanwhile stays where it is.
    template <class Entity>
    static engine::Routine Open(engine::Vector2 center, const std::vector<engine::Ref<Entity>>& entities) {
        const int count = static_cast<int>(entities.size());
        float t = 0.0f;
        do {
            co_await engine::WaitForFixedUpdate{};
            t += engine::Time::fixedDeltaTime();
            for (int i = 0; i < count; ++i) {
                Entity* entity = entities[static_cast<size_t>(i)].get();
                if (!entity || !entity->isEntityActive()) continue;
                entity->SetPosition(center + Offset(i, count, t));
            }
        } while (t < 1.0f);
        for (const auto& ref : entities)
            if (Entity* entity = ref.get(); entity && entity->isEntityActive())
                entity->SetColliderEnabled(true);
    }
};

}  // namespace Tamsel
