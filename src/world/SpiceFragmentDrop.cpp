/*
 * Rolls for a drop, draws abilities and hands them to a newly created spawner. Each step that
 * yields nothing ends the call early, so a spawner is left in the scene only with abilities to
 * release.
 */
#include "world/SpiceFragmentDrop.h"

#include "data/SpiceFragmentInventory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "world/SpiceFragmentSpawner.h"

namespace Tamsel {

ENGINE_REGISTER(SpiceFragmentDrop, void) {
    type.Field("inventory", &SpiceFragmentDrop::inventory);
    type.Field("spawnerTemplate", &SpiceFragmentDrop::spawnerTemplate);
    type.Field("pickProbability", &SpiceFragmentDrop::pickProbability);
    type.Field("pickCount", &SpiceFragmentDrop::pickCount);
}

bool SpiceFragmentDrop::canSpawn() const {
    return inventory && spawnerTemplate && pickCount > 0 && pickProbability > 0.0f;
}

void SpiceFragmentDrop::Spawn(engine::Vector2 position) const {
    if (!canSpawn()) return;
    // The percentage is compared with a roll from 0 to 100: at 25, a roll of 10 drops and one of
    // 60 does not.
    if (!(pickProbability >= engine::Random::Range(0.0f, 100.0f))) return;
    std::vector<std::shared_ptr<Ability>> abilities = inventory->Pick(pickCount);
    if (abilities.empty()) return;  // an exhausted inventory creates no spawner
    engine::SceneObject* o = engine::Instantiate(
        *spawnerTemplate, engine::Vector3{position.x, position.y, 0.0f}, engine::Quaternion::identity());
    if (!o) return;
    auto* spawner = o->GetComponent<SpiceFragmentSpawner>();
    if (!spawner) {
        engine::Log::Error("Spice fragment spawner template '{}' has no SpiceFragmentSpawner",
                           spawnerTemplate->assetPath());
        engine::Object::Destroy(o);
        return;
    }
    // Must be filled before the spawner's Start runs, since Start removes a spawner whose array is
    // empty.
    spawner->fragmentsArray = std::move(abilities);
}

}  // namespace Tamsel
