/*
 * Follows pods through a hit and checks what it sets off: pollen spawns, the hit event, combo
 * counting, crystal bursts, chain bursts and extra time, then how EnemySpawner keeps its numbers
 * up. Pods come from a pool and are hit by calling OnPlayerHit directly, without a collision.
 * Pollen is observed through the spawns that ScriptedPollen records, a list shared by the whole
 * test, so TakeSpawns is called just before the action to discard earlier ones. The spawner tests
 * instead run physics steps and compare the number taken with the expected delay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EntityFixture.h"
#include "data/GameSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "world/CrystalComboSpawn.h"
#include "world/EnemySpawner.h"
#include "world/PodBehaviour.h"
#include "world/SpikePodBehaviour.h"

namespace entity_test {
namespace {

using spine_test::ScriptedPollen;
using Tamsel::PlayerBehaviour;
using Tamsel::PodBase;
using Tamsel::PodBehaviour;

class Pods : public EntityTest {
protected:
    Pods() {
        // Every combo releases the pod's whole pollen.
        auto& s = *registry->gameSettings;
        // Both curves hold 1 from 0 to 1000, so the tests can expect an exact grain count whatever
        // the combo has reached.
        s.comboWeight = engine::AnimationCurve({engine::Keyframe(0, 1), engine::Keyframe(1000, 1)});
        s.comboWeightUpper = s.comboWeight;
        podTemplate = engine::Assets::Load<engine::Template>("templates/Pod.template.json");
        spikeTemplate = engine::Assets::Load<engine::Template>("templates/SpikePod.template.json");
    }
    Tamsel::LevelGameMode* StartStage() {
        auto* stage = StartScene<Tamsel::LevelGameMode>();
        player = PosedPlayer();
        // While flying, the combo climbs with each hit; on the ground it would stay at 1 and the
        // interval test could not count up to 10.
        player->DEBUG_SetState(Tamsel::PlayerState::Flying);
        // Pods are placed relative to this point, because dynamic entities too far from the camera
        // go back to their pool.
        camera = Tamsel::CameraBehaviour::main->position();
        return stage;
    }
    // Pollen grains asked of the native world since the last call.
    std::vector<size_t> TakeSpawns() {
        // Gives one number for each spawn request, its grain count, and empties the record so that
        // the next call sees only what came after.
        std::vector<size_t> counts;
        for (const auto& s : ScriptedPollen::Get().spawns) counts.push_back(s.grains.size());
        ScriptedPollen::Get().spawns.clear();
        return counts;
    }
    // Earlier bursts may still be in the world, so callers compare the count before and after a
    // hit and do not rely on its absolute value.
    static int ComboBursts() {
        return static_cast<int>(engine::World::Get().FindObjectsOfType<Tamsel::CrystalComboSpawn>().size());
    }

    std::shared_ptr<engine::Template> podTemplate;
    std::shared_ptr<engine::Template> spikeTemplate;
    PlayerBehaviour* player = nullptr;
    engine::Vector2 camera;
};

TEST_F(Pods, ABurstReleasesItsPollenThroughTheBridgeAndGoesBack) {
    StartStage();
    ASSERT_EQ(PlayerBehaviour::main.get(), player);
    engine::Vector2 heard;
    int raised = 0;
    const int id = PodBase::onPlayerHitPod.Add([&](engine::Vector2 at) {
        heard = at;
        ++raised;
    });
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    auto* pod = dynamic_cast<PodBehaviour*>(pool->CreateEntityDynamic(camera + engine::Vector2{2, 1}, 0.0f));
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(PodBase::GetActivePods().size(), 1u);
    TakeSpawns();
    pod->OnPlayerHit(player, true, false);
    // The braces make a vector with one element of value 20: a single request for 20 grains, not
    // 20 requests.
    EXPECT_EQ(TakeSpawns(), std::vector<size_t>{20});
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(heard.x, camera.x + 2.0f, 1e-4f);
    EXPECT_FALSE(pod->isEntityActive());
    EXPECT_TRUE(PodBase::GetActivePods().empty());
    EXPECT_EQ(player->GetCombo(Tamsel::ComboType::Pod), 1);
    // The event is static while the handler refers to this test's locals, so it has to come off
    // before they go out of scope.
    PodBase::onPlayerHitPod.Remove(id);
}

TEST_F(Pods, CrystalCombosComeAtMultiplesOfTheInterval) {
    StartStage();
    registry->gameSettings->comboCrystalInterval = 5;
    registry->gameSettings->comboCrystalCount = 3;
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    std::vector<int> combosAt;
    // Eleven hits bring the combo from 1 to 11, passing two multiples of 5 and going one past the
    // second, which must give nothing.
    for (int hit = 1; hit <= 11; ++hit) {
        const int before = ComboBursts();
        pool->CreateEntityDynamic(camera, 0.0f)->OnPlayerHit(player, true, false);
        if (ComboBursts() > before) combosAt.push_back(player->GetCombo(Tamsel::ComboType::Pod));
    }
    EXPECT_EQ(combosAt, std::vector<int>({5, 10}));

    // An interval of 1 (or a bad 0) makes every hit one.
    registry->gameSettings->comboCrystalInterval = 0;
    player->DEBUG_SetState(Tamsel::PlayerState::Grounded);  // the combo stays at 1
    const int before = ComboBursts();
    pool->CreateEntityDynamic(camera, 0.0f)->OnPlayerHit(player, true, false);
    EXPECT_EQ(ComboBursts(), before + 1);
}

TEST_F(Pods, ChainBurstsTakeThePodsInRangeButNotTheInvoker) {
    StartStage();
    const float r = registry->gameSettings->podDetonateRadius;
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    auto make = [&](engine::Vector2 offset) { return pool->CreateEntityDynamic(camera + offset, 0.0f); };
    auto* invoker = make({0, 0});
    // The three offsets bracket the range: half a unit within it, exactly on it and one unit
    // beyond. The pod at exactly r must survive, so the edge itself does not count as in range.
    auto* inside = make({r - 0.5f, 0});
    auto* onEdge = make({0, r});
    auto* outside = make({-r - 1.0f, 0});
    player->podComboDetonate = true;
    // With 1 required, the very first hit is enough to start the chain.
    player->podDetonateComboRequired = 1;
    TakeSpawns();
    invoker->OnPlayerHit(player, true, false);
    // The invoker's own burst, then one more for the pod in range.
    EXPECT_EQ(TakeSpawns(), std::vector<size_t>({20, 20}));
    EXPECT_FALSE(inside->isEntityActive());
    EXPECT_TRUE(onEdge->isEntityActive());
    EXPECT_TRUE(outside->isEntityActive());
    EXPECT_EQ(player->GetCombo(Tamsel::ComboType::Pod), 1);  // chained pods add no combo

    // A seed's chain burst (no invoker) takes every pod in range.
    auto* a = make({1, 1});
    auto* b = make({-1, 1});
    PodBase::DetonateOnScreen(nullptr);
    EXPECT_FALSE(a->isEntityActive());
    EXPECT_FALSE(b->isEntityActive());
    EXPECT_TRUE(onEdge->isEntityActive());
}

TEST_F(Pods, ExtraTimeFromTheAbility) {
    Tamsel::LevelGameMode* stage = StartStage();
    // No step runs between setting the timer and reading it, so it cannot count down and the
    // difference is the 4 s alone.
    stage->SetLevelTimer(100.0f);
    player->extendTimeOnPodHit = 4.0f;
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    pool->CreateEntityDynamic(camera, 0.0f)->OnPlayerHit(player, true, false);
    EXPECT_NEAR(stage->levelTimer(), 104.0f, 1e-4f);
}

TEST_F(Pods, SpikePodsCutTheSilkUnlessItIsInvincible) {
    StartStage();
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(spikeTemplate);
    auto* spike = dynamic_cast<Tamsel::SpikePodBehaviour*>(pool->CreateEntityDynamic(camera, 0.0f));
    ASSERT_NE(spike, nullptr);
    // The player must be swinging for the cut to show, as a change of state to Flying.
    player->DEBUG_SetState(Tamsel::PlayerState::Swinging);
    TakeSpawns();
    spike->OnPlayerSilkHit(player);
    EXPECT_TRUE(spike->isEntityActive());
    EXPECT_EQ(player->state(), Tamsel::PlayerState::Flying);  // the silk let go
    EXPECT_TRUE(TakeSpawns().empty());

    player->silkInvincible = true;
    spike->OnPlayerSilkHit(player);
    EXPECT_FALSE(spike->isEntityActive());
    EXPECT_EQ(TakeSpawns().size(), 1u);

    // Its body bursts it like a plain pod.
    player->silkInvincible = false;
    auto* again = pool->CreateEntityDynamic(camera, 0.0f);
    again->OnPlayerHit(player, true, true);
    EXPECT_FALSE(again->isEntityActive());
}

TEST_F(Pods, OutsideAPlayableModeAHitDoesNothing) {
    StartScene();
    auto* p = PosedPlayer();
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    // StartStage did not run, so the fixture's camera position is not filled in and the pod goes
    // to the origin.
    auto* pod = pool->CreateEntityDynamic({}, 0.0f);
    TakeSpawns();
    pod->OnPlayerHit(p, true, false);
    EXPECT_TRUE(pod->isEntityActive());
    EXPECT_TRUE(TakeSpawns().empty());
}

TEST_F(Pods, DriftAtTheModesPodSpeed) {
    StartStage();
    auto pool = Tamsel::EntityBehaviour::CreatePoolFor(podTemplate);
    auto* pod = dynamic_cast<PodBase*>(pool->CreateEntityDynamic(camera, 0.0f));
    // OnSpawn takes a direction and the pod moves along it at its own speed, so straight down
    // gives a vertical velocity of -speed. It is checked again after a second to show that the
    // drift does not fade.
    pod->OnSpawn({0.0f, -1.0f});
    EXPECT_NEAR(pod->velocity().y, -pod->speed, 1e-4f);
    const float y0 = pod->position().y;
    world.StepSeconds(1.0);
    EXPECT_NEAR(pod->velocity().y, -pod->speed, 1e-4f);
    EXPECT_NEAR(pod->position().y, y0 - pod->speed, 0.15f);
}

// A spawner object with one entry, set up as a scene file would.
Tamsel::EnemySpawner* AddSpawner(const std::shared_ptr<engine::Template>& t, int count, float interval,
                                 float warmup = 1.0f) {
    engine::SceneObject* o = engine::SceneObject::Create("Spawner");
    // Kept inactive while it is filled, so that the spawner starts up with the finished entry. The
    // tests read dropped entries and the warm-up counter right after activation, without a step.
    o->SetActive(false);
    auto* s = o->AddComponent<Tamsel::EnemySpawner>();
    Tamsel::EnemySpawner::Spawn entry;
    entry.template_ = t;
    entry.count = count;
    entry.interval = interval;
    entry.warmupInterval = warmup;
    s->enemySpawn.push_back(entry);
    o->SetActive(true);
    return s;
}

// Counts only the first entry, so it must not be used on a spawner whose entry was dropped. The
// list can hold entities that are gone or back in the pool, hence both checks.
size_t Alive(const Tamsel::EnemySpawner* s) {
    size_t n = 0;
    for (const auto& e : s->enemySpawn[0].enemies)
        if (e && e->isEntityActive()) ++n;
    return n;
}

// Physics steps until the entry has `n` alive, at most `limit` frames; the steps taken.
int StepsUntilAlive(testing_support::TestWorld& world, Tamsel::EnemySpawner* s, size_t n, int limit = 2000) {
    // Measured on the physics clock and not by counting frames, since a frame need not hold
    // exactly one physics step. The quotient is rounded because it may land just beside a whole
    // number. At the limit the steps so far are returned, so a spawner that stalls fails the
    // caller's check instead of looping for good.
    const double start = engine::Time::fixedTime();
    for (int frames = 0; frames < limit && Alive(s) < n; ++frames) world.Step();
    return static_cast<int>(
        std::lround((engine::Time::fixedTime() - start) / engine::Time::fixedDeltaTime()));
}

// The newest entity sits on the ring of the spawn radius around the camera, heading within 36
// degrees of the camera.
void ExpectSpawnedOnTheRing(const Tamsel::EnemySpawner* s) {
    // Relies on the newest entity being last in the list, as it is while the list fills up. Call
    // it right after a spawn, before drift carries the pod more than 0.5 off the ring.
    auto* pod = dynamic_cast<PodBase*>(s->enemySpawn[0].enemies.back().get());
    ASSERT_NE(pod, nullptr);
    const float radius = Tamsel::GameMode::main->entitySpawnRadius();
    const engine::Vector2 toCamera = Tamsel::CameraBehaviour::main->position() - pod->position();
    EXPECT_NEAR(toCamera.magnitude(), radius, 0.5f);  // a step or two of drift at most
    const float cosine = engine::Vector2::Dot(toCamera.normalized(), pod->baseVelocity.normalized());
    // The dot product of two unit vectors is the cosine of the angle between them, and a larger
    // cosine means a smaller angle. cos(0.62831855) is about 0.809, so anything above about 0.799
    // passes.
    EXPECT_GT(cosine, std::cos(0.62831855f) - 0.01f);
    EXPECT_NEAR(pod->baseVelocity.magnitude(), pod->speed, 1e-3f);
}

TEST_F(Pods, SpawnerKeepsItsCountWithWarmUpFirstAndIntervalsAfter) {
    StartStage();
    Tamsel::EnemySpawner* s = AddSpawner(podTemplate, 3, 0.5f);
    ASSERT_EQ(s->enemySpawn.size(), 1u);
    // Starts at the entry's count and reaches 0 once the warm-up spawns are used up; after that,
    // the interval alone is added.
    EXPECT_EQ(s->enemySpawn[0].warmupCounter, 3);
    // First after the initial 1 s, then interval + warm-up (1.5 s) each.
    EXPECT_NEAR(StepsUntilAlive(world, s, 1), 50, 2);
    ExpectSpawnedOnTheRing(s);
    // The count starts anew at the previous spawn. At 50 steps a second, 0.5 s + 1 s makes 75
    // steps.
    EXPECT_NEAR(StepsUntilAlive(world, s, 2), 75, 2);
    ExpectSpawnedOnTheRing(s);
    EXPECT_NEAR(StepsUntilAlive(world, s, 3), 75, 2);
    ExpectSpawnedOnTheRing(s);
    // Three seconds is twice the spacing of 1.5 s, long enough for a fourth pod to appear if the
    // count were not kept.
    world.StepSeconds(3.0);
    EXPECT_EQ(s->enemySpawn[0].enemies.size(), 3u);  // full: no more

    // One leaves: the timer held since the last spawn (interval + warm-up) runs out first; that
    // replacement adds the interval only, so the next one comes 0.5 s after it.
    s->enemySpawn[0].enemies[1]->DestroyEntity();
    EXPECT_NEAR(StepsUntilAlive(world, s, 3), 75, 2);
    EXPECT_EQ(s->enemySpawn[0].warmupCounter, 0);
    s->enemySpawn[0].enemies[0]->DestroyEntity();
    EXPECT_NEAR(StepsUntilAlive(world, s, 3), 25, 2);
}

TEST_F(Pods, SpawnerOfOneHasNoWarmUp) {
    StartStage();
    Tamsel::EnemySpawner* s = AddSpawner(podTemplate, 1, 2.0f);
    EXPECT_EQ(s->enemySpawn[0].warmupCounter, 0);
    // The first delay of 1 s applies here too, giving 50 steps. The later wait is 2 s or 100
    // steps; a warm-up would have made it 150.
    EXPECT_NEAR(StepsUntilAlive(world, s, 1), 50, 2);
    s->enemySpawn[0].enemies[0]->DestroyEntity();
    // The spawn set the timer an interval ahead; it was held while the entry was full.
    EXPECT_NEAR(StepsUntilAlive(world, s, 1), 100, 2);
}

TEST_F(Pods, SpawnerDropsEmptyEntriesAndRaisesItsRate) {
    StartStage();
    Tamsel::EnemySpawner* none = AddSpawner(nullptr, 3, 1.0f);
    EXPECT_TRUE(none->enemySpawn.empty());
    Tamsel::EnemySpawner* zero = AddSpawner(podTemplate, 0, 1.0f);
    EXPECT_TRUE(zero->enemySpawn.empty());
    // The warm-up of 0.5 passed here is below the minimum and is raised while the spawner starts
    // up.
    Tamsel::EnemySpawner* s = AddSpawner(podTemplate, 2, 3.0f, 0.5f);
    EXPECT_EQ(s->enemySpawn[0].warmupInterval, 1.0f);  // at least 1
    // The rate divides both times: 3 / 2 = 1.5 and 1 / 2 = 0.5. The minimum of 1 is not applied
    // again, so the warm-up may fall below it.
    s->IncreasePodRate(2.0f);
    EXPECT_EQ(s->enemySpawn[0].interval, 1.5f);
    EXPECT_EQ(s->enemySpawn[0].warmupInterval, 0.5f);
    // Zero and negative factors are ignored; dividing by them would give an endless or a negative
    // interval.
    s->IncreasePodRate(0.0f);
    s->IncreasePodRate(-4.0f);
    EXPECT_EQ(s->enemySpawn[0].interval, 1.5f);
}

}  // namespace
}  // namespace entity_test
