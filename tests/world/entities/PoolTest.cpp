/*
 * Checks the life of pooled entities with a small class that counts its own init, cleanup and step
 * calls. A pool makes an entity from a template, takes it back as an inactive object and hands it
 * out again reset, so the same pointer can stand for several lives in turn. Entities without a
 * pool, whether placed in the scene or outliving their pool, are destroyed instead. Such
 * destruction is checked after a world step, through a Ref that turns false.
 */
#include <gtest/gtest.h>

#include "EntityFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "presentation/CameraBehaviour.h"
#include "world/EntityBehaviour.h"
#include "world/SmallCrystalBehaviour.h"

namespace entity_test {

// Counts its life calls.
class CountingEntity : public Tamsel::DynamicEntityBehaviour {
public:
    int inits = 0;
    int cleanups = 0;
    int steps = 0;
    // This override is how a template containing the class leads CreatePoolFor to a pool of the
    // matching type.
    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override {
        return Tamsel::MakeEntityPool<CountingEntity>(templates);
    }
    void InitEntity() override { ++inits; }
    void CleanupEntity() override { ++cleanups; }
    void FixedSimulate() override { ++steps; }
};

// Registration lets the template text below name the class as a component type.
ENGINE_REGISTER(CountingEntity, Tamsel::DynamicEntityBehaviour) {}

namespace {

using Pool = Tamsel::EntityBehaviour::EntityPool<CountingEntity>;

// Kinematic and without gravity, so the entity stays where the pool puts it.
const char* kCounting = R"({ "id": 1, "name": "Counting", "components": [
    { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
    { "type": "CountingEntity" } ] })";

class Pools : public EntityTest {
protected:
    std::shared_ptr<engine::Template> counting = TemplateFromText(kCounting, "Counting.template.json");
};

TEST_F(Pools, ReusesTheLastReturnedFirstAndCountsWhatItMade) {
    StartScene();
    Pool pool(counting);
    CountingEntity* a = pool.CreateEntity({1, 2}, 30.0f);
    CountingEntity* b = pool.CreateEntity({3, 4}, 0.0f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(pool.createdCount(), 2);
    EXPECT_EQ(pool.pooledCount(), 0);
    EXPECT_EQ(a->pool(), &pool);
    // The template text sets no layer, so this one is given when the entity is made.
    EXPECT_EQ(a->gameObject().layer(), 13);
    EXPECT_EQ(a->inits, 1);
    EXPECT_NEAR(a->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(a->rotation(), 30.0f, 1e-3f);

    pool.DestroyEntity(a);
    pool.DestroyEntity(b);
    // If it were accepted, b would be on the free list twice and could be handed to two users at
    // once.
    pool.DestroyEntity(b);  // a second return does nothing
    EXPECT_EQ(pool.pooledCount(), 2);
    EXPECT_EQ(b->cleanups, 1);
    EXPECT_FALSE(b->isEntityActive());
    EXPECT_FALSE(b->gameObject().activeSelf());

    // Leaves some spin on the returned body, to show that reuse clears what the last life left
    // behind.
    b->rigidbody()->SetAngularVelocity(90.0f);
    CountingEntity* first = pool.CreateEntity({7, -2}, 45.0f);
    CountingEntity* second = pool.CreateEntity({0, 0}, 0.0f);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    EXPECT_EQ(pool.createdCount(), 2);
    EXPECT_EQ(b->inits, 2);
    EXPECT_TRUE(b->isEntityActive());
    EXPECT_TRUE(b->gameObject().activeSelf());
    // Both the entity's position and the object's transform are read with no step in between, so
    // reuse has to place the two at once.
    EXPECT_NEAR(b->position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(b->gameObject().transform().position().y, -2.0f, 1e-5f);
    EXPECT_NEAR(b->gameObject().transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(b->rigidbody()->angularVelocity(), 0.0f);
}

TEST_F(Pools, SkipsFreeEntitiesWhoseObjectsWereDestroyed) {
    StartScene();
    Pool pool(counting);
    CountingEntity* a = pool.CreateEntity({}, 0.0f);
    CountingEntity* b = pool.CreateEntity({}, 0.0f);
    pool.DestroyEntity(a);
    pool.DestroyEntity(b);
    engine::Object::Destroy(&b->gameObject());  // as a scene change would
    // The step lets the destruction take effect. b was returned last and would be next in line, so
    // the pool has to pass over it to reach a.
    world.Step();
    EXPECT_EQ(pool.CreateEntity({}, 0.0f), a);
    CountingEntity* fresh = pool.CreateEntity({}, 0.0f);
    EXPECT_NE(fresh, nullptr);
    // The destroyed entity still counts as made: a, b and the fresh one give 3.
    EXPECT_EQ(pool.createdCount(), 3);
}

TEST_F(Pools, DelayedReturnWaitsScaledTimeAndADirectReturnStopsIt) {
    StartScene();
    Pool pool(counting);
    CountingEntity* e = pool.CreateEntity({}, 0.0f);
    e->DestroyEntity(2.0f);
    world.StepSeconds(1.0);
    engine::Time::SetTimeScale(0.0f);
    world.StepSeconds(3.0);  // paused: the wait holds
    EXPECT_TRUE(e->isEntityActive());
    engine::Time::SetTimeScale(1.0f);
    // One second had passed before the pause and the pause adds nothing, so 1.1 s more brings the
    // wait to 2.1 s, just over the 2 s asked for.
    world.StepSeconds(1.1);
    EXPECT_FALSE(e->isEntityActive());
    EXPECT_EQ(pool.pooledCount(), 1);

    CountingEntity* again = pool.CreateEntity({}, 0.0f);
    ASSERT_EQ(again, e);
    // A delayed return is left running and then overtaken by a direct one. If it survived, it
    // would fire after 2 s, within the 2.5 s below, and take the entity from its next user.
    e->DestroyEntity(2.0f);
    e->DestroyEntity();
    CountingEntity* third = pool.CreateEntity({}, 0.0f);
    ASSERT_EQ(third, e);
    world.StepSeconds(2.5);  // the stopped routine does not take it back
    EXPECT_TRUE(e->isEntityActive());
    EXPECT_EQ(e->cleanups, 2);
}

TEST_F(Pools, TemplatesThatDoNotExistAreLeftOutAndAnEmptyPoolGivesNone) {
    StartScene();
    Pool mixed(Tamsel::EntityBehaviour::TemplateList{nullptr, counting, nullptr});
    // Missing templates are dropped when the pool is built, so creation picks from real ones only.
    EXPECT_EQ(mixed.templates.size(), 1u);
    EXPECT_NE(mixed.CreateEntity({}, 0.0f), nullptr);

    Pool empty(std::shared_ptr<engine::Template>{});
    EXPECT_TRUE(empty.templates.empty());
    EXPECT_EQ(empty.CreateEntity({}, 0.0f), nullptr);
    EXPECT_EQ(empty.CreateEntity({}, 0.0f), nullptr);
    EXPECT_EQ(empty.createdCount(), 0);

    // A template without the pool's class makes nothing and leaves nothing behind.
    auto other = TemplateFromText(R"({ "id": 1, "name": "Not an entity", "components": [] })");
    Pool wrong(other);
    // The scene has objects of its own, so the test compares counts. The step before the second
    // count lets a rejected copy finish being destroyed.
    const size_t before = engine::World::Get().FindObjectsOfType<engine::SceneObject>().size();
    EXPECT_EQ(wrong.CreateEntity({}, 0.0f), nullptr);
    world.Step();
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<engine::SceneObject>().size(), before);
}

TEST_F(Pools, ClearForgetsTheFreeListAndTheCount) {
    StartScene();
    Pool pool(counting);
    CountingEntity* a = pool.CreateEntity({}, 0.0f);
    pool.DestroyEntity(a);
    pool.Clear();
    EXPECT_EQ(pool.createdCount(), 0);
    EXPECT_EQ(pool.pooledCount(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());  // left as it was
    // Clear lets go of the free entity without destroying it, so the pool has to make a new one.
    EXPECT_NE(pool.CreateEntity({}, 0.0f), a);
}

TEST_F(Pools, AnEntityPlacedInTheSceneIsInitialisedOnceAndDestroyedForReal) {
    StartScene();
    auto* e = engine::SceneObject::Create("Placed")->AddComponent<CountingEntity>();
    EXPECT_EQ(e->inits, 0);
    // Adding the component does not initialise it; that happens in the step.
    world.Step();
    EXPECT_EQ(e->inits, 1);
    EXPECT_FALSE(e->isEntityPooled());
    engine::Ref<CountingEntity> ref(e);
    e->DestroyEntity();
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(Pools, AnEntityOutlivingItsPoolIsDestroyedForReal) {
    StartScene();
    auto pool = std::make_unique<Pool>(counting);
    engine::Ref<CountingEntity> e(pool->CreateEntity({}, 0.0f));
    pool.reset();
    // The pool's end has to break the link from its entities, or the return below would go to a
    // pool that is gone.
    EXPECT_FALSE(e->isEntityPooled());
    e->DestroyEntity();
    world.Step();
    EXPECT_FALSE(e);
}

TEST_F(Pools, TheTemplateDecidesThePoolClass) {
    StartScene();
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(counting);
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(dynamic_cast<Pool*>(pool.get()), nullptr);
    EXPECT_NE(dynamic_cast<CountingEntity*>(pool->CreateEntityDynamic({}, 0.0f)), nullptr);

    auto crystals = Tamsel::EntityBehaviour::CreatePoolFor(registry->smallCrystalTemplate);
    EXPECT_NE(
        dynamic_cast<Tamsel::EntityBehaviour::EntityPool<Tamsel::SmallCrystalBehaviour>*>(crystals.get()),
        nullptr);
    // A template without an entity component has nothing to choose a pool class, so the result is
    // null, as it is for a missing template.
    EXPECT_EQ(Tamsel::EntityBehaviour::CreatePoolFor(
                  TemplateFromText(R"({ "id": 1, "name": "Plain", "components": [] })")),
              nullptr);
    EXPECT_EQ(Tamsel::EntityBehaviour::CreatePoolFor(std::shared_ptr<engine::Template>{}), nullptr);
}

TEST_F(Pools, DynamicEntitiesFarFromTheCameraGoBackAndStepOtherwise) {
    Tamsel::GameMode* mode = StartScene();
    const float radius = mode->entityDestroyRadius();
    ASSERT_GT(radius, 0.0f);
    ASSERT_TRUE(Tamsel::CameraBehaviour::main);
    const engine::Vector2 c = Tamsel::CameraBehaviour::main->position();
    ASSERT_GT(c.y, 1.0f);  // the camera keeps above the floor, away from the origin
    Pool pool(counting);
    // Within the radius of the camera but not of the origin: measured from the camera.
    CountingEntity* near = pool.CreateEntity({c.x, c.y + radius - 0.5f}, 0.0f);
    CountingEntity* far = pool.CreateEntity({c.x + radius + 1.0f, c.y}, 0.0f);
    CountingEntity* kept = pool.CreateEntity({c.x + radius + 1.0f, c.y}, 0.0f);
    near->autoDestroy = far->autoDestroy = true;
    kept->autoDestroy = false;
    world.Step(3);
    EXPECT_TRUE(near->isEntityActive());
    EXPECT_GT(near->steps, 0);
    EXPECT_FALSE(far->isEntityActive());
    EXPECT_EQ(far->steps, 0);  // removed instead of stepped
    EXPECT_TRUE(kept->isEntityActive());
    EXPECT_GT(kept->steps, 0);
}

}  // namespace
}  // namespace entity_test
