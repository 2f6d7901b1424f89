/*
 * Follows spice fragments from a drop to their pick-up. A drop takes abilities from an inventory
 * and creates a ring spawner, which opens its fragments into a circle and then goes away.
 * Fragments can be collected once the ring is open, and only in a timed stage, where each ability
 * has its own counter. The fixture supplies three abilities and an inline spawner template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EntityFixture.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/SpiceFragmentInventory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/SpiceFragmentBehaviour.h"
#include "world/SpiceFragmentDrop.h"
#include "world/SpiceFragmentSpawner.h"

namespace entity_test {
namespace {

using Tamsel::Ability;
using Tamsel::SpiceFragmentBehaviour;
using Tamsel::SpiceFragmentCircleSpawner;
using Tamsel::SpiceFragmentDrop;

const char* kRingSpawner = R"({ "id": 1, "name": "Fragment Ring", "components": [
    { "type": "SpiceFragmentCircleSpawner" } ] })";

class Fragments : public EntityTest {
protected:
    // Runs before any scene starts, so the abilities are in the game settings by the time a stage
    // is created. The ring test relies on this when it expects exactly three counters.
    Fragments() {
        for (int i = 0; i < 3; ++i) {
            auto a = std::make_shared<Ability>();
            a->id = Tamsel::IntHash(100 + i);
            abilities.push_back(a);
            registry->gameSettings->abilities->push_back(a);
        }
    }
    // An inventory with one finite stock per ability.
    Tamsel::SpiceFragmentInventory* AddInventory(int countEach) {
        auto* inv = engine::SceneObject::Create("Inventory")->AddComponent<Tamsel::SpiceFragmentInventory>();
        for (const auto& a : abilities) inv->stockList.push_back({a, false, countEach, 100});
        return inv;
    }
    SpiceFragmentDrop Drop(Tamsel::SpiceFragmentInventory* inv, int count) {
        SpiceFragmentDrop d;
        d.inventory = inv;
        d.spawnerTemplate = spawnerTemplate;
        d.pickCount = count;
        return d;
    }
    // Searches the live world each time, so it shows whether a drop created a spawner and whether
    // that spawner still exists.
    static std::vector<SpiceFragmentCircleSpawner*> Spawners() {
        return engine::World::Get().FindObjectsOfType<SpiceFragmentCircleSpawner>();
    }
    std::vector<std::shared_ptr<Ability>> abilities;
    std::shared_ptr<engine::Template> spawnerTemplate = TemplateFromText(kRingSpawner);
};

TEST_F(Fragments, ADropNeedsAnInventoryATemplateACountAndAChance) {
    StartScene();
    Tamsel::SpiceFragmentInventory* inv = AddInventory(5);
    struct Case {
        const char* name;
        std::function<void(SpiceFragmentDrop&)> change;
        bool can;
    } cases[] = {
        {"complete", [](SpiceFragmentDrop&) {}, true},
        {"no inventory", [](SpiceFragmentDrop& d) { d.inventory = nullptr; }, false},
        {"no template", [](SpiceFragmentDrop& d) { d.spawnerTemplate = nullptr; }, false},
        {"count 0", [](SpiceFragmentDrop& d) { d.pickCount = 0; }, false},
        {"chance 0", [](SpiceFragmentDrop& d) { d.pickProbability = 0.0f; }, false},
    };
    for (const Case& c : cases) {
        // Each case spoils one condition of a drop that is otherwise complete. Both canSpawn and
        // the effect of Spawn are checked, so the two cannot disagree unnoticed.
        SpiceFragmentDrop d = Drop(inv, 1);
        c.change(d);
        EXPECT_EQ(d.canSpawn(), c.can) << c.name;
        d.Spawn({});
        world.Step();
        EXPECT_EQ(Spawners().size(), c.can ? 1u : 0u) << c.name;
        // Removes the spawner and steps once, so that the next case starts counting from zero.
        for (auto* s : Spawners()) engine::Object::Destroy(&s->gameObject());
        world.Step();
    }
}

TEST_F(Fragments, AnExhaustedInventoryCreatesNoSpawner) {
    StartScene();
    // One of each of three abilities, and a drop that picks three: the first drop empties the
    // inventory.
    Tamsel::SpiceFragmentInventory* inv = AddInventory(1);
    SpiceFragmentDrop d = Drop(inv, 3);
    d.Spawn({});
    ASSERT_EQ(Spawners().size(), 1u);
    // The picks are already on the spawner when Spawn returns, before any step.
    EXPECT_EQ(Spawners()[0]->fragmentsArray.size(), 3u);
    // Gives the first spawner time to open its ring and remove itself. Otherwise it would still be
    // found below and be taken for a second one.
    world.StepSeconds(1.5);
    d.Spawn({});  // every stock used up
    world.Step();
    EXPECT_TRUE(Spawners().empty());
}

TEST_F(Fragments, ThreeOpenInARingAndCountOnlyOnceOpenInATimedStage) {
    auto* stage = StartScene<Tamsel::LevelGameMode>();
    auto* player = PosedPlayer();
    const engine::Vector2 at{-4.0f, 25.0f};
    SpiceFragmentDrop d = Drop(AddInventory(1), 3);
    d.Spawn(at);
    ASSERT_EQ(Spawners().size(), 1u);
    SpiceFragmentCircleSpawner* spawner = Spawners()[0];
    world.Step();
    // A copy of the handles, because the spawner disappears once the ring is open.
    const auto fragments = spawner->fragments();
    ASSERT_EQ(fragments.size(), 3u);
    for (const auto& f : fragments) {
        EXPECT_FALSE(f->circleCollider->enabled());
        // Called directly, past the disabled collider, so the fragment itself has to turn the hit
        // down.
        f->OnPlayerHit(player, true, false);  // not yet
        EXPECT_TRUE(f->isEntityActive());
    }
    world.StepSeconds(1.1);
    std::vector<std::shared_ptr<Ability>> released;
    for (int i = 0; i < 3; ++i) {
        SpiceFragmentBehaviour* f = fragments[static_cast<size_t>(i)].get();
        // Three fragments stand 120 degrees apart at radius 4, clockwise from +y. Fragment 1 is
        // offset by about (3.46, -2) and ends near (-0.54, 23).
        const engine::Vector2 want =
            at + Tamsel::Mathf2::AngleVec(static_cast<float>(i) * 6.2831855f / 3.0f) * 4.0f;
        EXPECT_NEAR(f->position().x, want.x, 1e-3f);
        EXPECT_NEAR(f->position().y, want.y, 1e-3f);
        EXPECT_TRUE(f->circleCollider->enabled());
        released.push_back(f->ability);
    }
    // Still zero, so the hits during the opening left no trace in the counters.
    EXPECT_EQ(stage->collectedSpiceFragments, std::vector<int>({0, 0, 0}));
    SpiceFragmentBehaviour* first = fragments[0].get();
    // The test does not fix the order in which abilities are picked, so the counter is looked up
    // through the fragment's own ability.
    const int index = Tamsel::GameSettings::main->GetAbilityIndex(first->ability.get());
    first->OnPlayerHit(player, true, false);
    first->OnPlayerSilkHit(player);  // the same dispatch: collected once
    EXPECT_FALSE(first->isEntityActive());
    // An ability that is not found gives a negative index, which the cast below would turn into a
    // huge one. The test stops here in that case.
    ASSERT_GE(index, 0);
    EXPECT_EQ(stage->collectedSpiceFragments[static_cast<size_t>(index)], 1);

    // The others return 30 s after their release.
    world.StepSeconds(27.0);
    EXPECT_TRUE(fragments[1]->isEntityActive());
    world.StepSeconds(2.5);
    EXPECT_FALSE(fragments[1]->isEntityActive());
    EXPECT_FALSE(fragments[2]->isEntityActive());
}

TEST_F(Fragments, OutsideATimedStageAPickUpDoesNothing) {
    Tamsel::GameMode* mode = StartScene();
    SpiceFragmentBehaviour* f = mode->spiceFragmentPool().CreateEntity({}, 0.0f);
    ASSERT_NE(f, nullptr);
    // With an ability set, the missing timed stage is the reason the hit is ignored, not an empty
    // fragment. A crystal would vanish here.
    f->ability = abilities[0];
    f->OnPlayerHit(nullptr, true, false);
    EXPECT_TRUE(f->isEntityActive());
}

TEST_F(Fragments, AnEmptySpawnerRemovesItself) {
    StartScene();
    // Created straight from the template and not by a drop, so its fragment list is empty. It must
    // end by itself and not wait for fragments.
    engine::SceneObject* o = engine::Instantiate(*spawnerTemplate);
    engine::Ref<engine::SceneObject> ref(o);
    world.Step(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace entity_test
