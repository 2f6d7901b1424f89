/*
 * Covers three ways a level gives the player something: a spawner set off by entry, a pod rate
 * raised through reflection and a crystal that suspends gravity. OnPlayerEnter and OnPlayerHit are
 * called directly, so no collision is needed. A world step comes first where an object has to set
 * itself up, and another follows where destruction or initialisation has to take effect.
 */
#include <gtest/gtest.h>

#include "EntityFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "player/PlayerBehaviour.h"
#include "world/EnemySpawner.h"
#include "world/EntitySpawner.h"
#include "world/GravityCrystalBehaviour.h"
#include "world/PodBehaviour.h"

namespace entity_test {
namespace {

class SpawnerTriggers : public EntityTest {
protected:
    Tamsel::EntitySpawner* AddSpawner(std::shared_ptr<engine::Template> t) {
        engine::SceneObject* o = engine::SceneObject::Create("Entity Spawner");
        // The radius and the template are set while the object is inactive, so the spawner starts
        // up with both in place.
        o->SetActive(false);
        auto* s = o->AddComponent<Tamsel::EntitySpawner>();
        s->triggerRadius = 4.0f;
        s->entity = std::move(t);
        o->SetActive(true);
        world.Step();  // its first frame makes the circle
        return s;
    }
};

TEST_F(SpawnerTriggers, SpawnsAPlainCopyOnceOnTheFirstEntry) {
    StartScene();
    Tamsel::EntitySpawner* s =
        AddSpawner(engine::Assets::Load<engine::Template>("templates/Pod.template.json"));
    ASSERT_NE(s->trigger(), nullptr);
    EXPECT_TRUE(s->trigger()->isTrigger());
    EXPECT_FLOAT_EQ(s->trigger()->radius(), 4.0f);
    EXPECT_TRUE(s->trigger()->enabled());
    EXPECT_EQ(s->gameObject().layer(), Tamsel::Layers::Trigger);

    Tamsel::PlayerBehaviour* player = PosedPlayer();
    // The copy is made within this call, and the circle is switched off at once so that no further
    // entry is reported.
    s->OnPlayerEnter(player);
    ASSERT_NE(s->spawned(), nullptr);
    EXPECT_FALSE(s->trigger()->enabled());
    auto* pod = s->spawned()->GetComponent<Tamsel::PodBehaviour>();
    ASSERT_NE(pod, nullptr);
    EXPECT_FALSE(pod->isEntityPooled());  // a plain copy
    world.Step();
    EXPECT_EQ(Tamsel::PodBase::GetActivePods().size(), 1u);  // initialised before its first frame

    // A direct call gets past the disabled circle, so the spawner itself has to refuse a second
    // copy.
    s->OnPlayerEnter(player);
    world.Step();
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<Tamsel::PodBehaviour>().size(), 1u);
}

TEST_F(SpawnerTriggers, WithoutAnEntityTheTriggerStaysOff) {
    StartScene();
    Tamsel::EntitySpawner* s = AddSpawner(nullptr);
    ASSERT_NE(s->trigger(), nullptr);
    EXPECT_FALSE(s->trigger()->enabled());
    // Here too the call bypasses the circle: with no template, an entry must still spawn nothing.
    s->OnPlayerEnter(PosedPlayer());
    EXPECT_EQ(s->spawned(), nullptr);
}

TEST_F(SpawnerTriggers, AbilitiesRaiseThePodRateByName) {
    StartScene();
    engine::SceneObject* o = engine::SceneObject::Create("Spawner");
    o->SetActive(false);
    auto* s = o->AddComponent<Tamsel::EnemySpawner>();
    Tamsel::EnemySpawner::Spawn entry;
    entry.template_ = engine::Assets::Load<engine::Template>("templates/Pod.template.json");
    entry.count = 2;
    entry.interval = 4.0f;
    s->enemySpawn.push_back(entry);
    o->SetActive(true);
    const engine::TypeInfo* type = engine::Registry::Of<Tamsel::EnemySpawner>();
    ASSERT_NE(type, nullptr);
    // Abilities know the method only by its name. The argument goes in as a double though the
    // method is called with floats elsewhere, so the registry has to convert it; 4 / 2 gives the
    // interval of 2.
    type->Invoke(s, "IncreasePodRate", {engine::Variant(2.0)});
    EXPECT_FLOAT_EQ(s->enemySpawn[0].interval, 2.0f);
}

TEST_F(SpawnerTriggers, AGravityCrystalGivesZeroGravity) {
    StartScene();
    auto t = TemplateFromText(R"({ "id": 1, "name": "Gravity Crystal", "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
        { "type": "GravityCrystalBehaviour", "fields": { "zeroGravityDuration": 3 } } ] })");
    // Instantiated straight from the template, so it belongs to no pool and the hit has to destroy
    // the object itself.
    auto* crystal = engine::Instantiate(*t)->GetComponent<Tamsel::GravityCrystalBehaviour>();
    ASSERT_NE(crystal, nullptr);
    world.Step();
    Tamsel::PlayerBehaviour* player = PosedPlayer();
    // Taken before the hit, since the plain pointer must not be used once the object is destroyed.
    engine::Ref<engine::SceneObject> o(&crystal->gameObject());
    crystal->OnPlayerHit(player, true, false);
    // Read before the next step, while the timer still holds the template's full 3 s.
    EXPECT_FLOAT_EQ(player->zeroGravityTimer, 3.0f);
    world.Step();
    EXPECT_FALSE(o);  // placed: destroyed for real
}

}  // namespace
}  // namespace entity_test
