/*
 * Adds up fixed-step time and, once interval is reached, pushes the targets with one shared force,
 * then flips the sign for the next round. A weed takes the push on one segment of one blade, a
 * leaf on its own segment. Targets that are gone or of another kind are passed over.
 */
#include "debug/SandboxPlantPusher.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "world/LeafBehaviour.h"
#include "world/WeedBehaviour.h"

namespace Tamsel {

void SandboxPlantPusher::FixedUpdate() {
    timer_ += engine::Time::fixedDeltaTime();
    if (timer_ < interval) return;
    timer_ = 0.0f;
    const engine::Vector2 push = force * side_;
    side_ = -side_;
    for (const auto& ref : targets) {
        ObjectBehaviour* target = ref.get();
        if (auto* weed = dynamic_cast<WeedBehaviour*>(target)) {
            if (weed->blades.empty()) continue;
            const auto& blade = weed->blades[static_cast<size_t>(
                std::clamp(bladeIndex, 0, static_cast<int>(weed->blades.size()) - 1))];
            // An empty list must be skipped before clamping, whose upper bound would be -1. With 5
            // segments, the default segmentIndex of 1000 becomes 4.
            if (blade.segments.empty()) continue;
            blade
                .segments[static_cast<size_t>(
                    std::clamp(segmentIndex, 0, static_cast<int>(blade.segments.size()) - 1))]
                ->AddForce(push);
        } else if (auto* leaf = dynamic_cast<LeafBehaviour*>(target)) {
            leaf->segment->AddForce(push);
        }
    }
}

ENGINE_REGISTER(SandboxPlantPusher, Behaviour2D) {
    type.Field("targets", &SandboxPlantPusher::targets);
    type.Field("bladeIndex", &SandboxPlantPusher::bladeIndex);
    type.Field("segmentIndex", &SandboxPlantPusher::segmentIndex);
    type.Field("force", &SandboxPlantPusher::force);
    type.Field("interval", &SandboxPlantPusher::interval);
}

}  // namespace Tamsel
