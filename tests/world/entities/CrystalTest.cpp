/*
 * Steps a small game world and compares what crystals do with figures worked out in the test:
 * positions along a flight, collider state, pool counts and the collected total. Crystals come
 * from the pools of the game mode, so a test starts a scene before it spawns any. Combo bursts and
 * pattern spawners move crystals and then remove themselves, while the crystals live on until they
 * are picked up or time out. Schedules, their player and the template sets are plain data, tested
 * mostly without a scene; the last test joins schedule, spawner and pools using the shipped
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EntityFixture.h"
#include "data/CrystalPatternSpawnerSchedule.h"
#include "data/GameSettings.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/CrystalComboSpawn.h"
#include "world/CrystalPatternSpawner.h"
#include "world/CrystalPatternSpawnerPlayer.h"
#include "world/CrystalPatternSpawnerSet.h"
#include "world/LargeCrystalBehaviour.h"
#include "world/SmallCrystalBehaviour.h"

namespace entity_test {
namespace {

using Tamsel::CrystalComboSpawn;
using Tamsel::CrystalPatternSpawner;
using Tamsel::SmallCrystalBehaviour;

// ColliderOn also gives false for a crystal with no collider at all, so a passing EXPECT_FALSE
// does not show that one exists. The later EXPECT_TRUE on the same crystals does.
class Crystals : public EntityTest {
protected:
    Tamsel::PlayerBehaviour* AddPlayer() { return PosedPlayer(); }
    static bool ColliderOn(const Tamsel::CrystalBehaviour* c) {
        return c->circleCollider && c->circleCollider->enabled();
    }
};

TEST_F(Crystals, ComboBurstOpensTheRingWithItsEaseOutAndOnlyThenCanBePickedUp) {
    Tamsel::GameMode* mode = StartScene();
    Tamsel::PlayerBehaviour* player = AddPlayer();
    const engine::Vector2 at{3.0f, 20.0f};
    // The arguments are centre, delay and count. With no delay the crystals exist as soon as Spawn
    // returns, so they can be read before the first step.
    CrystalComboSpawn* burst = CrystalComboSpawn::Spawn(at, 0.0f, 4);
    // The reference turns false once the object is destroyed. It is taken now because the raw
    // burst pointer must not be used after the burst removes itself.
    engine::Ref<engine::SceneObject> burstObject(&burst->gameObject());
    // Plain auto copies the list, so the crystal handles stay usable after the burst that held
    // them is gone.
    const auto crystals = burst->crystals();
    ASSERT_EQ(crystals.size(), 4u);
    for (const auto& c : crystals) EXPECT_FALSE(ColliderOn(c.get()));

    const double start = static_cast<double>(engine::Time::fixedTime());
    const float dt = engine::Time::fixedDeltaTime();
    int checked = 0;
    while (burstObject && checked < 200) {
        world.Step();
        const double elapsed = static_cast<double>(engine::Time::fixedTime()) - start;
        // Rounding to whole steps removes the float error of the subtraction. With a step of 0.02,
        // an elapsed time of 0.2400001 gives 12 steps and t = 0.24.
        const int steps = static_cast<int>(std::lround(elapsed / dt));
        const float t = static_cast<float>(steps) * dt;
        // The opening lasts one second. The step that completes it is left out, because from then
        // on the colliders may be on and the burst may be gone.
        if (t >= 1.0f) break;
        const float u = 1.0f - t;
        // Quadratic ease-out to radius 4: at t = 0.5, u * u is 0.25 and the radius is already 3,
        // three quarters of the way.
        const float expected = 4.0f * (1.0f - u * u);
        for (int i = 0; i < 4; ++i) {
            // The crystals share the circle evenly, a quarter turn apart for four. At t = 0.5
            // crystal 1 stands 3 to the right of the centre, at (6, 20).
            const engine::Vector2 p = crystals[static_cast<size_t>(i)]->position();
            const engine::Vector2 want =
                at + Tamsel::Mathf2::AngleVec(static_cast<float>(i) * 6.2831855f / 4.0f) * expected;
            EXPECT_NEAR(p.x, want.x, 1e-3f) << "t " << t << " crystal " << i;
            EXPECT_NEAR(p.y, want.y, 1e-3f) << "t " << t << " crystal " << i;
            EXPECT_FALSE(ColliderOn(crystals[static_cast<size_t>(i)].get()));
        }
        // Touching it before the ring is open collects nothing.
        crystals[0]->OnPlayerHit(player, true, false);
        // The hit is called directly and does not pass through physics, so it is the crystal
        // itself that refuses the pick-up, not just its disabled collider.
        EXPECT_TRUE(crystals[0]->isEntityActive());
        ++checked;
    }
    // Guards against a loop that ended early and compared almost nothing. A step of 0.02 gives up
    // to 49 passes before t reaches 1.
    EXPECT_GT(checked, 40);
    // Two more steps give the burst time to finish and destroy its object. The crystals belong to
    // the pool, so they are still there to be measured below.
    world.Step(2);
    EXPECT_FALSE(burstObject);
    // Open: radius 4 at 0, 90, 180 and 270 degrees of the maths angle (clockwise from +y).
    const engine::Vector2 expected[] = {{0, 4}, {4, 0}, {0, -4}, {-4, 0}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 d = crystals[static_cast<size_t>(i)]->position() - at;
        EXPECT_NEAR(d.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(d.y, expected[i].y, 1e-3f);
        EXPECT_TRUE(ColliderOn(crystals[static_cast<size_t>(i)].get()));
    }
    // The same call that was refused during the opening now collects the crystal.
    crystals[1]->OnPlayerHit(player, true, false);
    EXPECT_FALSE(crystals[1]->isEntityActive());

    // The rest go back to their pool 30 s after the burst.
    world.StepSeconds(27.0);
    // About 1 s of opening plus 27 s is still short of the 30 s limit; the next 2.5 s go past it.
    EXPECT_TRUE(crystals[0]->isEntityActive());
    world.StepSeconds(2.5);
    for (const auto& c : crystals) EXPECT_FALSE(c->isEntityActive());
    // Four, not three: the crystal that was picked up went back to the pool as well as those that
    // timed out.
    EXPECT_EQ(mode->smallCrystalPool().pooledCount(), 4);
}

TEST_F(Crystals, ComboBurstWithoutCrystalsEndsAtOnce) {
    Tamsel::GameMode* mode = StartScene();
    // Zero and a negative count must behave alike: the burst goes away within one step and asks
    // the pool for nothing.
    for (int count : {0, -3}) {
        CrystalComboSpawn* burst = CrystalComboSpawn::Spawn({}, 0.0f, count);
        engine::Ref<engine::SceneObject> o(&burst->gameObject());
        world.Step();
        EXPECT_FALSE(o) << count;
    }
    EXPECT_EQ(mode->smallCrystalPool().createdCount(), 0);
}

TEST_F(Crystals, ComboBurstWaitsItsDelay) {
    Tamsel::GameMode* mode = StartScene();
    CrystalComboSpawn::Spawn({}, 0.5f, 3);
    // The checks at 0.4 s and 0.6 s stand well clear of the 0.5 s delay on both sides, so rounding
    // to whole steps cannot change the result. No crystal is created while the delay runs.
    world.StepSeconds(0.4);
    EXPECT_EQ(mode->smallCrystalPool().createdCount(), 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(mode->smallCrystalPool().createdCount(), 3);
}

TEST_F(Crystals, PickUpCountsOnceInATimedStageAndSetsTheFlag) {
    auto* stage = StartScene<Tamsel::LevelGameMode>();
    Tamsel::PlayerBehaviour* player = AddPlayer();
    ASSERT_NE(Tamsel::SaveState::main(), nullptr);
    // Cleared first, so that finding it set later can only come from the pick-up.
    Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::FIRST_CRYSTAL_TOUCH, false);
    Tamsel::LargeCrystalBehaviour* large = stage->largeCrystalPool().CreateEntity({}, 0.0f);
    ASSERT_NE(large, nullptr);
    const int before = stage->crystalCollected;
    // Two contacts in one dispatch, then the silk over it too.
    large->OnPlayerHit(player, true, false);
    large->OnPlayerHit(player, true, true);
    large->OnPlayerSilkHit(player);
    // Only the first of the three calls may add the value; the crystal is already collected when
    // the other two arrive.
    EXPECT_EQ(stage->crystalCollected, before + large->crystalValue);
    EXPECT_TRUE(Tamsel::SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_CRYSTAL_TOUCH));
    EXPECT_FALSE(large->isEntityActive());  // no pick-up flash: gone at once

    // Reused, it can be collected again.
    ASSERT_EQ(stage->largeCrystalPool().CreateEntity({}, 0.0f), large);
    large->OnPlayerSilkHit(player);
    EXPECT_EQ(stage->crystalCollected, before + 2 * large->crystalValue);
}

// A plain game mode keeps no timed count, yet the crystal is still consumed. Spice fragments
// differ here: outside a timed stage they stay where they are.
TEST_F(Crystals, PickUpOutsideATimedStageStillSetsTheFlagAndVanishes) {
    Tamsel::GameMode* mode = StartScene();
    Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::FIRST_CRYSTAL_TOUCH, false);
    SmallCrystalBehaviour* small = mode->smallCrystalPool().CreateEntity({}, 0.0f);
    small->OnPlayerHit(AddPlayer(), true, false);
    EXPECT_FALSE(small->isEntityActive());
    EXPECT_TRUE(Tamsel::SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_CRYSTAL_TOUCH));
}

TEST_F(Crystals, AReusedCrystalForgetsItsPull) {
    Tamsel::GameMode* mode = StartScene();
    SmallCrystalBehaviour* small = mode->smallCrystalPool().CreateEntity({}, 0.0f);
    small->canAbsorb = true;
    small->DestroyEntity();
    // A different object would have the default value anyway, so the test needs the very crystal
    // whose flag was set.
    ASSERT_EQ(mode->smallCrystalPool().CreateEntity({}, 0.0f), small);
    EXPECT_FALSE(small->canAbsorb);
}

// A pattern spawner object, set up before its first frame.
CrystalPatternSpawner* AddSpawner(engine::Vector2 at,
                                  const std::function<void(CrystalPatternSpawner&)>& set) {
    engine::SceneObject* o = engine::SceneObject::Create("Pattern");
    o->transform().SetPosition({at.x, at.y, 0.0f});
    auto* s = o->AddComponent<CrystalPatternSpawner>();
    // Each point is an offset from the spawner plus a flag that selects the large crystal, hence
    // two small and one large in the pool counts of the next test.
    s->pattern.points = {{{0, 2}, false}, {{2, 0}, true}, {{0, -2}, false}};
    set(*s);
    return s;
}

TEST_F(Crystals, PatternFliesFromTheBaseWithACubicEaseOutAndHandsOverThePull) {
    Tamsel::GameMode* mode = StartScene();
    // The base is (10, 20) and the pattern is turned by 90 degrees, so the first offset (0, 2)
    // becomes (-2, 0) and its crystal lands at (8, 20).
    CrystalPatternSpawner* s = AddSpawner({10, 20}, [](CrystalPatternSpawner& p) {
        p.spawnPointFirstCrystal = p.spawnPointEachCrystal = CrystalPatternSpawner::SpawnPoint::Base;
        p.spawnDirection = CrystalPatternSpawner::SpawnDirection::Specify;
        p.spawnDirectionSpecify = 90.0f;  // counter-clockwise: (0, 2) lands at (-2, 0)
        p.moveDuration = 0.5f;
        p.SetCanAbsorb(true);
    });
    engine::Ref<engine::SceneObject> o(&s->gameObject());
    world.Step();  // start: all three at once, without delay or interval
    ASSERT_EQ(s->movingCrystals().size(), 3u);
    EXPECT_EQ(mode->smallCrystalPool().createdCount(), 2);
    EXPECT_EQ(mode->largeCrystalPool().createdCount(), 1);
    // Taken by value, so its start and end stay readable when the spawner changes its list or
    // disappears.
    const auto first = s->movingCrystals()[0];
    EXPECT_NEAR(first.startPos.x, 10.0f, 1e-4f);
    EXPECT_NEAR(first.endPos.x, 8.0f, 1e-4f);
    EXPECT_NEAR(first.endPos.y, 20.0f, 1e-4f);
    // Owned by the pool and not by the spawner, which is why it can still be checked after the
    // spawner is gone.
    Tamsel::CrystalBehaviour* c = first.behaviour.get();
    EXPECT_FALSE(ColliderOn(c));

    while (o && !s->movingCrystals().empty() && s->movingCrystals()[0].time < 0.25f) world.Step();
    // Cubic ease-out, with f running from -1 to 0. At 0.25 s f is -0.5, f * f * f + 1 is 0.875,
    // and x is 10 - 2 * 0.875 = 8.25.
    const float f = s->movingCrystals()[0].time / 0.5f - 1.0f;
    EXPECT_NEAR(c->position().x, 10.0f - 2.0f * (f * f * f + 1.0f), 1e-3f);
    // The pull is withheld during the flight and handed over on landing, together with the
    // collider.
    EXPECT_FALSE(c->canAbsorb);

    // The flight had passed 0.25 s of its 0.5 s, so another 0.4 s brings all three crystals down.
    world.StepSeconds(0.4);
    EXPECT_FALSE(o);  // all landed: the spawner is gone
    EXPECT_NEAR(c->position().x, 8.0f, 1e-4f);
    EXPECT_TRUE(ColliderOn(c));
    EXPECT_TRUE(c->canAbsorb);
}

TEST_F(Crystals, PatternStartPointsAndSpacing) {
    StartScene();
    // Spawns fall due at 0.3, 0.5 and 0.7 s. The test looks after one step, then near 0.37 s and
    // 0.57 s, and so finds none, one and two crystals. The first crystal's start point is left at
    // its default.
    CrystalPatternSpawner* direct = AddSpawner({0, 20}, [](CrystalPatternSpawner& p) {
        p.spawnDelay = 0.3f;
        p.spawnInterval = 0.2f;
        p.spawnPointEachCrystal = CrystalPatternSpawner::SpawnPoint::Previous;
    });
    world.Step();
    EXPECT_TRUE(direct->movingCrystals().empty());  // the delay
    world.StepSeconds(0.35);
    ASSERT_EQ(direct->movingCrystals().size(), 1u);
    // Direct: starts on its own target, so it does not move.
    EXPECT_NEAR(direct->movingCrystals()[0].startPos.y, 22.0f, 1e-4f);
    EXPECT_NEAR(direct->movingCrystals()[0].endPos.y, 22.0f, 1e-4f);
    world.StepSeconds(0.2);
    // The first crystal is still listed although it has no distance to cover: it stays for its
    // whole move duration, which puts the second at index 1.
    ASSERT_EQ(direct->movingCrystals().size(), 2u);
    // Previous: the second starts on the first one's target.
    EXPECT_NEAR(direct->movingCrystals()[1].startPos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(direct->movingCrystals()[1].startPos.y, 22.0f, 1e-4f);
    EXPECT_NEAR(direct->movingCrystals()[1].endPos.x, 2.0f, 1e-4f);
}

TEST_F(Crystals, PatternWithoutDurationLandsAtOnce) {
    StartScene();
    CrystalPatternSpawner* s = AddSpawner({0, 20}, [](CrystalPatternSpawner& p) {
        p.spawnPointFirstCrystal = p.spawnPointEachCrystal = CrystalPatternSpawner::SpawnPoint::Base;
        // The edge case of a flight with no length, where time divided by duration has no meaning.
        // The crystals must still land and let the spawner end within a few steps.
        p.moveDuration = 0.0f;
    });
    engine::Ref<engine::SceneObject> o(&s->gameObject());
    world.Step(3);
    EXPECT_FALSE(o);
}

// The schedule of the weeds: keys at 0, 0.3 and 0.6, each sure to drop its one candidate.
class Schedules : public ::testing::Test {
protected:
    Schedules() {
        schedule = std::make_shared<Tamsel::CrystalPatternSpawnerSchedule>();
        for (float t : {0.0f, 0.3f, 0.6f}) {
            Tamsel::CrystalPatternSpawnerSchedule::ScheduleKey key;
            key.time = t;
            key.value = 1.0f;
            // Each key gets a template of its own, so that Run can tell from the pointer which key
            // was dropped.
            key.candidateSpawners.push_back(std::make_shared<engine::Template>());
            schedule->scheduleKeys.push_back(key);
        }
    }
    // The spawner templates dropped by a run of Evaluate calls, as key indices.
    std::vector<int> Run(const std::vector<float>& times) {
        // A new player for each run, because a player remembers how far it has come and would
        // carry that into the next case.
        Tamsel::CrystalPatternSpawnerPlayer player;
        player.Initialize(schedule);
        std::vector<int> dropped;
        for (float t : times)
            player.Evaluate(t, [&](const std::shared_ptr<engine::Template>& chosen) {
                // Compares by identity, not content. Index 0 requires that each key looked at here
                // has a candidate.
                for (size_t k = 0; k < schedule->scheduleKeys.size(); ++k)
                    if (schedule->scheduleKeys[k].candidateSpawners[0] == chosen)
                        dropped.push_back(static_cast<int>(k));
            });
        return dropped;
    }
    std::shared_ptr<Tamsel::CrystalPatternSpawnerSchedule> schedule;
};

// Progress is a key index that starts at key 0 and only rises; a chance goes to the key it lands
// on when it changes. Going from 0.2 to 0.7 moves it from key 0 straight to key 2, so key 1 is
// skipped.
TEST_F(Schedules, EachKeyPassedGetsOneChanceAndAJumpOnlyTheLast) {
    struct Case {
        std::vector<float> times;
        std::vector<int> dropped;
    } cases[] = {
        {{0.0f, 0.1f, 0.29f}, {}},             // key 0 never fires
        {{0.35f}, {1}},                        // reaching 0.35 gives key 1 its chance
        {{0.35f, 0.4f, 0.5f}, {1}},            // once
        {{0.2f, 0.7f}, {2}},                   // a jump passes key 1 without a chance
        {{0.31f, 0.61f, 1.0f, 2.0f}, {1, 2}},  // past the end stays on the last key
        {{-1.0f, 0.35f}, {1}},                 // negative times do nothing
        {{0.7f, 0.35f}, {2}},                  // it never goes back
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.times), c.dropped) << ::testing::PrintToString(c.times);
}

TEST_F(Schedules, ChancesAndEmptyKeys) {
    // Two ways to reach a key and drop nothing: key 1 has a chance of zero, key 2 is certain but
    // has no candidate to choose.
    schedule->scheduleKeys[1].value = 0.0f;
    schedule->scheduleKeys[2].candidateSpawners.clear();
    EXPECT_TRUE(Run({0.35f, 0.7f}).empty());

    Tamsel::CrystalPatternSpawnerPlayer player;
    player.Initialize(std::make_shared<Tamsel::CrystalPatternSpawnerSchedule>());
    int calls = 0;
    player.Evaluate(0.5f, [&](const std::shared_ptr<engine::Template>&) { ++calls; });  // no keys
    // Initialize may be called again on the same player, and a null schedule makes Evaluate do
    // nothing, like one without keys.
    player.Initialize(nullptr);
    player.Evaluate(0.5f, [&](const std::shared_ptr<engine::Template>&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(CrystalScheduleKeys, ComeFromCurveKeysClampedAndAreFoundByTime) {
    // A curve key can lie outside the range of 0 to 1. Time 1.5 is cut to 1 and value -0.25 is
    // raised to 0.
    const Tamsel::CrystalPatternSpawnerSchedule::ScheduleKey key(engine::Keyframe(1.5f, -0.25f));
    EXPECT_EQ(key.time, 1.0f);
    EXPECT_EQ(key.value, 0.0f);
    Tamsel::CrystalPatternSpawnerSchedule s;
    // With no keys the answer is -1, not the start index, so a caller has to check before using it
    // as an index.
    EXPECT_EQ(s.GetKeyIndexWithTime(0.5f, 0), -1);
    for (float t : {0.0f, 0.3f, 0.6f}) {
        Tamsel::CrystalPatternSpawnerSchedule::ScheduleKey k;
        k.time = t;
        s.scheduleKeys.push_back(k);
    }
    EXPECT_EQ(s.GetKeyIndexWithTime(0.3f, 0), 1);  // a key at exactly the time is reached
    // The second argument is the index to start from, and the search never goes below it: time 0.1
    // belongs to key 0, but the result stays 2.
    EXPECT_EQ(s.GetKeyIndexWithTime(0.1f, 2), 2);
}

TEST(CrystalSets, DrawEntriesByFraction) {
    Tamsel::CrystalPatternSpawnerSet set;
    EXPECT_FALSE(set.isAvailable());
    EXPECT_EQ(set.At(), nullptr);
    EXPECT_EQ(set.At(0.5f), nullptr);
    for (int i = 0; i < 4; ++i) set.templateList.push_back(std::make_shared<engine::Template>());
    EXPECT_TRUE(set.isAvailable());
    EXPECT_EQ(set.At(0.0f), set.templateList[0]);
    // Of four entries, 0.49 falls in the second quarter and picks entry 1. The fraction 1 gives
    // the last entry, not one past the end, and negative fractions give the first.
    EXPECT_EQ(set.At(0.49f), set.templateList[1]);
    EXPECT_EQ(set.At(1.0f), set.templateList[3]);
    EXPECT_EQ(set.At(-2.0f), set.templateList[0]);
    // Without a fraction the choice is not fixed, so the test can only ask for some entry.
    EXPECT_NE(set.At(), nullptr);
}

}  // namespace
}  // namespace entity_test

namespace entity_test {
namespace {

// The weeds' default schedule as shipped: its keys drop the arc pattern, which makes a spawner.
TEST_F(Crystals, TheShippedWeedScheduleDropsAPattern) {
    auto settings = engine::Assets::Load<Tamsel::GameSettings>("tuning/GameSettings.asset.json");
    ASSERT_NE(settings, nullptr);
    const auto& schedule = settings->weedBehaviourDefaultCrystalPatternSchedule;
    ASSERT_NE(schedule, nullptr);
    ASSERT_GE(schedule->scheduleKeys.size(), 2u);
    EXPECT_EQ(schedule->scheduleKeys.back().time, 1.0f);
    EXPECT_EQ(schedule->scheduleKeys.back().value, 1.0f);  // full growth always drops
    // The mode has to exist before the spawner runs, since its crystals come from the mode's
    // pools.
    StartScene();
    Tamsel::CrystalPatternSpawnerPlayer player;
    player.Initialize(schedule);
    CrystalPatternSpawner* made = nullptr;
    // A new player sent straight to 1.0 lands on the last key, whose value of 1 makes the drop
    // certain. A lower value would leave the test to chance.
    player.Evaluate(1.0f, [&](const std::shared_ptr<engine::Template>& t) {
        ASSERT_NE(t, nullptr);
        made = engine::Instantiate(*t)->GetComponent<CrystalPatternSpawner>();
    });
    // A failed ASSERT inside the callback leaves only the callback, and the callback may not run
    // at all. This check stops the test before made is used.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pattern.points.size(), 5u);
    // Long enough for the pattern to release all its crystals: four small and one large account
    // for the five points.
    world.StepSeconds(1.5);
    EXPECT_EQ(Tamsel::GameMode::main->smallCrystalPool().createdCount(), 4);
    EXPECT_EQ(Tamsel::GameMode::main->largeCrystalPool().createdCount(), 1);
}

}  // namespace
}  // namespace entity_test
