/*
 * Counts a timer down each frame and, at each run-out, re-arms it before checking whether a drop
 * may appear. A turn that finds the player slow, grounded or absent is therefore lost, not
 * postponed. Awake seeds the private generator, and both the pick and Range draw from it.
 */
#include "player/PlayerDropTrail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "player/PlayerBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(PlayerDropTrail, engine::Behaviour) {
    using T = PlayerDropTrail;
    type.Field("playerDropObjects", &T::playerDropObjects);
    type.Field("timer", &T::timer);
    type.Field("intervalMin", &T::intervalMin);
    type.Field("intervalMax", &T::intervalMax);
    type.Field("scaleMin", &T::scaleMin);
    type.Field("scaleMax", &T::scaleMax);
}

void PlayerDropTrail::Awake() {
    // Milliseconds since start-up, folded into 31 bits (a long run must not overflow the cast).
    const auto ms = static_cast<int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0);
    const auto clock = static_cast<int32_t>(ms & 0x7fffffff);
    // The addition is unsigned, so the largest seed wraps to zero instead of overflowing a signed
    // integer.
    random_.seed(static_cast<uint32_t>(engine::Random::SeedOr(clock)) + 1u);
}

float PlayerDropTrail::Range(float lo, float hi) {
    // Content may give any numbers: a missing end takes the other, reversed ends are swapped.
    if (!std::isfinite(lo)) lo = std::isfinite(hi) ? hi : 0.0f;
    if (!std::isfinite(hi)) hi = lo;
    if (hi < lo) std::swap(lo, hi);
    // The distribution needs a finite, positive width: ends of -3e38 and 3e38 are finite
    // themselves, but their difference is not.
    if (!(hi - lo > 0.0f) || !std::isfinite(hi - lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

void PlayerDropTrail::Update() {
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) return;
    // Adding keeps the overshoot: a timer at -0.01 with a draw of 1.5 becomes 1.49, so the average
    // rate does not depend on the frame rate.
    timer += std::max(Range(intervalMin, intervalMax), ShortestInterval);
    // A long pause (a hidden app) must not leave a debt of drops behind.
    timer = std::max(timer, ShortestInterval);

    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    // Written as a negated comparison, so a NaN speed is turned away too.
    if (!player || player->isGrounded() || !(player->velocity().magnitude() > MinSpeed)) return;
    if (playerDropObjects.empty()) return;
    // Both bounds are inclusive, hence the minus one; the empty list must be ruled out first.
    const int pick =
        std::uniform_int_distribution<int>(0, static_cast<int>(playerDropObjects.size()) - 1)(random_);
    const std::shared_ptr<engine::Template>& drop = playerDropObjects[static_cast<size_t>(pick)];
    if (!drop) return;
    const engine::Vector2 p = player->position();
    engine::SceneObject* o =
        engine::Instantiate(*drop, engine::Vector3(p.x, p.y, 0.0f), engine::Quaternion::identity());
    if (!o) return;
    engine::Transform& t = o->transform();
    t.SetLocalScale(t.localScale() * Range(scaleMin, scaleMax));
    engine::Object::Destroy(o, DropLifetime);
}

}  // namespace Tamsel
