/*
 * Checks the exchange between the game mode and the pollen world, with a scripted pollen system in
 * place of the real one. In each step the mode writes player, camera and tuning values into the
 * script's input, and takes hit counts, consumed counts and seed fill levels from it. The tests
 * set up a scene, step it once to start, then change one side and step again before reading the
 * other. Spawn calls need no step: their grains are recorded in the script's spawn list at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "foundation/native/PollenSystem.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/SeedBehaviour.h"
#include "world/TriggerBehaviour.h"

using spine_test::ScriptedPollen;
using spine_test::SpineTest;
using Tamsel::GameMode;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using TamselNative::CollisionState;
using TamselNative::PollenSystem;

namespace {

// Counts how often a seed reports that it is full. The override does not call the base, so the
// base's reaction to a full seed does not run in these tests.
class CountingSeed : public Tamsel::SeedBehaviour {
public:
    int fills = 0;
    void OnSeedFill() override { ++fills; }
};

class PollenBridge : public SpineTest {
protected:
    void SetUp() override { world.clock().SetStep(0.02); }  // one physics step per frame

    // The order of creation matters: the tests address the first seed made as pollen.seeds[0], the
    // second as pollen.seeds[1] and so on.
    CountingSeed* AddSeed(const char* name, engine::Vector2 at) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        return o->AddComponent<CountingSeed>();
    }
    PlayerBehaviour* AddPlayer() {
        // Posed by the tests: its own steps stay off.
        auto* p = engine::SceneObject::Create("Player")->AddComponent<PlayerBehaviour>();
        p->SetEnabled(false);
        return p;
    }
    // The single step lets the mode start and register what is already in the scene, so seeds have
    // to be placed before this call; the seed tests index pollen.seeds right after it.
    GameMode* StartScene() {
        GameMode* mode = CreateMode();
        world.Step();
        return mode;
    }
    // One shared instance, bound by reference: the mode under test and the test itself look at the
    // same input, output, seeds and spawns.
    ScriptedPollen& pollen = ScriptedPollen::Get();
};

TEST_F(PollenBridge, CollisionStateFollowsThePlayer) {
    PlayerBehaviour* player = AddPlayer();
    StartScene();
    struct Row {
        bool spinning;
        PlayerState state;
        CollisionState expected;
        float radius;
    };
    // Radii are half of a diameter: 0.5 x 5 = 2.5 while attracting and 0.5 x 3 = 1.5 while
    // colliding. The sweep radius is asked from the player, since it is the player's own value.
    const Row rows[] = {
        {true, PlayerState::Swinging, CollisionState::Attract, 0.5f * 5.0f},  // spinning wins over swinging
        {true, PlayerState::Flying, CollisionState::Attract, 0.5f * 5.0f},
        {false, PlayerState::Swinging, CollisionState::Sweep, player->silkSweepRadius()},
        {false, PlayerState::Flying, CollisionState::Collide, 0.5f * 3.0f},
        {false, PlayerState::Grounded, CollisionState::Collide, 0.5f * 3.0f},
    };
    for (const Row& r : rows) {
        // Spinning: pressed in flight, or holding the extended silk after its first hold.
        player->isPressed = r.spinning;
        // Pressed and extended are set together, so a spinning row meets the condition both in
        // flight and on the silk. The hold state below stays the same for all rows, and a row with
        // false here must not spin because of it.
        player->silkExtend = r.spinning;
        player->silkHoldFirst = false;
        player->silkExtendState = PlayerBehaviour::SilkExtendState::Hold;
        player->DEBUG_SetState(r.state);
        world.Step();
        // Checked on both sides of the bridge: the settings kept by the mode, and the plain
        // integer that arrives in the pollen input.
        EXPECT_EQ(GameMode::pollen().settings.state, r.expected)
            << static_cast<int>(r.state) << " spinning " << r.spinning;
        EXPECT_EQ(pollen.input.state, static_cast<int>(r.expected));
        EXPECT_FLOAT_EQ(pollen.input.collision_radius, r.radius);
    }

    player->SetPosition({4.0f, -2.0f});
    engine::SceneObject* anchor = engine::SceneObject::Create("Anchor");
    anchor->transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* host = anchor->AddComponent<Tamsel::TriggerBehaviour>();
    // The sweep runs from the player to its current anchor, so the anchor's x of 1 must come out
    // as the end of the sweep.
    player->currentAnchor = PlayerBehaviour::AnchorInfo(host, host->position(), {0.0f, 1.0f}, true);
    player->pollenSpinningAttractRadius = 6.0f;
    player->pollenAttractSpeed = 22.0f;
    player->seedTriggerRadius = 2.5f;
    world.Step();
    EXPECT_FLOAT_EQ(pollen.input.player_position.x, 4.0f);
    EXPECT_FLOAT_EQ(pollen.input.player_position.y, -2.0f);
    EXPECT_FLOAT_EQ(pollen.input.sweep_end.x, 1.0f);
    EXPECT_FLOAT_EQ(pollen.input.attract_radius, 6.0f);
    EXPECT_FLOAT_EQ(pollen.input.attract_speed, 22.0f);
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.seedTriggerRadius, 2.5f);

    // The player leaves: the pollen world goes on without collisions; the rest keeps its values.
    engine::Object::Destroy(&player->gameObject());
    // Only the state may change after the player has gone. Position 4 and attract radius 6 were
    // written while it lived and must still be there.
    world.Step(2);
    EXPECT_EQ(pollen.input.state, static_cast<int>(CollisionState::Disabled));
    EXPECT_FLOAT_EQ(pollen.input.player_position.x, 4.0f);
    EXPECT_FLOAT_EQ(pollen.input.attract_radius, 6.0f);
}

TEST_F(PollenBridge, TuningAndCameraReachThePollenWorld) {
    // The settings are changed before the scene starts, and reach the input under other names: the
    // despawn radius of 70 arrives as the vision radius.
    auto& settings = *registry->gameSettings;
    settings.pollenColorFadeSpeed = 3.0f;
    settings.pollenAlphaFadeSpeed = 4.0f;
    settings.pollenDespawnRadius = 70.0f;
    engine::SceneObject* cam = engine::SceneObject::Create("Camera");
    cam->transform().SetPosition({10.0f, 20.0f, -10.0f});
    auto* camera = cam->AddComponent<Tamsel::CameraBehaviour>();
    // A fixed view of half height 10 above the floor: the camera's own steps keep it where it is.
    camera->overrideCameraViewHeight = true;
    camera->overrideCameraViewHeightValue = 20.0f;
    camera->viewHeight = 10.0f;
    StartScene();
    world.Step();
    EXPECT_FLOAT_EQ(pollen.input.color_fade_speed, 3.0f);
    EXPECT_FLOAT_EQ(pollen.input.alpha_fade_speed, 4.0f);
    EXPECT_FLOAT_EQ(pollen.input.vision_radius, 70.0f);
    EXPECT_FLOAT_EQ(pollen.input.vision_coord.x, 10.0f);
    EXPECT_FLOAT_EQ(pollen.input.vision_coord.y, 20.0f);
    // The left edge lies one viewWidth from the camera's centre, so viewWidth is a half extent
    // just like viewHeight, whose 10 gives a rectangle 20 high.
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.viewRect.x, 10.0f - camera->viewWidth());
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.viewRect.height, 20.0f);

    // Without a camera the view keeps its last values.
    engine::Object::Destroy(cam);
    world.Step(2);
    EXPECT_FLOAT_EQ(pollen.input.vision_coord.x, 10.0f);
}

// The queue is a countdown in frames that keeps the hit sound looping. Traced here: 40 hits are
// cut to 15 and played down to 14, four quiet frames leave 10, three hits change nothing and the
// frame leaves 9, and nine more frames reach 0.
TEST_F(PollenBridge, HitSoundQueueIsClampedAndOnlyRefilledUpwards) {
    GameMode* mode = StartScene();
    Tamsel::SoundEffects* sounds = Tamsel::SoundEffects::main.get();
    ASSERT_NE(sounds, nullptr) << "the mode makes the scene's sound-effect player";

    pollen.output.hit_count = 40;
    world.Step();  // refilled to 15 in the step, then the frame plays the loop and counts down
    EXPECT_TRUE(sounds->IsLoopEnabled(Tamsel::SoundEffect::PlayerHitPollen));
    EXPECT_EQ(mode->pollenHitSoundQueue(), 14);

    pollen.output.hit_count = 0;
    world.Step(4);
    EXPECT_EQ(mode->pollenHitSoundQueue(), 10);
    pollen.output.hit_count = 3;  // fewer hits than the queue holds leave it alone
    world.Step();
    EXPECT_EQ(mode->pollenHitSoundQueue(), 9);

    pollen.output.hit_count = 0;
    world.Step(9);
    EXPECT_EQ(mode->pollenHitSoundQueue(), 0);
    EXPECT_TRUE(sounds->IsLoopEnabled(Tamsel::SoundEffect::PlayerHitPollen))
        << "the queue was 1 before this frame";
    // The loop is decided on the queue's value before the countdown, so it goes off one frame
    // after the queue has reached 0.
    world.Step();
    EXPECT_FALSE(sounds->IsLoopEnabled(Tamsel::SoundEffect::PlayerHitPollen));
}

TEST_F(PollenBridge, ConsumedPollenReachesTheSeedsAndFullSeedsRetarget) {
    CountingSeed* a = AddSeed("Seed A", {0.0f, 0.0f});
    CountingSeed* b = AddSeed("Seed B", {5.0f, 0.0f});
    CountingSeed* c = AddSeed("Seed C", {9.0f, 0.0f});
    StartScene();
    ASSERT_EQ(pollen.seeds.size(), 3u);

    // Counts that differ while nothing was consumed this step are left alone.
    pollen.seeds[0].collected = 30;
    world.Step();
    EXPECT_EQ(a->pollenCollected, 0);

    // This count stays at 30 for the rest of the test, so each later step reads the seeds again.
    pollen.output.consumed_count = 30;
    world.Step();
    EXPECT_EQ(a->pollenCollected, 30);
    EXPECT_EQ(pollen.forceFindTargets, 0);

    // Two seeds filling in one step: one new target search.
    pollen.seeds[0].collected = 100;
    pollen.seeds[1].collected = 100;
    pollen.seeds[2].collected = 10;
    world.Step();
    EXPECT_TRUE(a->isFull);
    EXPECT_TRUE(b->isFull);
    EXPECT_EQ(c->pollenCollected, 10);
    EXPECT_EQ(a->fills, 1);
    // The counter was 0 before this step, and two seeds became full in it: the search is asked for
    // once per step, not once per seed.
    EXPECT_EQ(pollen.forceFindTargets, 1);

    // Full seeds are skipped from then on.
    pollen.seeds[0].collected = 40;
    world.Step();
    EXPECT_EQ(a->pollenCollected, 100);
    EXPECT_EQ(pollen.forceFindTargets, 1);
}

TEST_F(PollenBridge, SeedsInViewComeFromTheNearestSeedPoll) {
    engine::SceneObject* cam = engine::SceneObject::Create("Camera");
    auto* camera = cam->AddComponent<Tamsel::CameraBehaviour>();
    camera->overrideCameraViewHeight = true;  // made before the mode, so no tuning height yet
    camera->overrideCameraViewHeightValue = 20.0f;
    AddPlayer();
    CountingSeed* inView = AddSeed("In View", {1.0f, 1.0f});
    AddSeed("Far Away", {500.0f, 0.0f});
    CountingSeed* bad = AddSeed("Bad Index", {2.0f, 2.0f});
    GameMode* mode = StartScene();
    (void)bad;
    pollen.seeds[2].index = 99;  // an index beyond the seeds is ignored
    // 30 steps of 0.02 s are 0.6 s, enough for one poll whatever its phase. Of the three seeds,
    // one is 500 units away and one has its index spoiled, so a single seed is left.
    world.Step(30);              // at least one poll (every 0.5 s)
    ASSERT_EQ(mode->onScreenSeeds().size(), 1u);
    EXPECT_EQ(mode->onScreenSeeds()[0].get(), inView);
}

TEST_F(PollenBridge, SpawnRandomReleasesExactlyCountGrains) {
    GameMode* mode = StartScene();
    const auto& settings = *registry->gameSettings;
    mode->SpawnPollenRandom({2.0f, 3.0f}, 7, false);
    ASSERT_EQ(pollen.spawns.size(), 1u);
    const auto& s = pollen.spawns[0];
    ASSERT_EQ(s.grains.size(), 7u);
    EXPECT_EQ(s.flags, 0);
    for (const PollenSpawn& g : s.grains) {
        const float speed = std::hypot(g.velocity.x, g.velocity.y);
        EXPECT_GE(speed, settings.pollenSpawnVelocityMin - 1e-3f);
        EXPECT_LE(speed, settings.pollenSpawnVelocityMax + 1e-3f);
        EXPECT_FLOAT_EQ(g.activationTimer, settings.pollenSpawnActivationTimer);
        // Grains start on a circle of radius 1 around the asked point (2, 3), not on the point
        // itself.
        EXPECT_NEAR(std::hypot(g.position.x - 2.0f, g.position.y - 3.0f), 1.0f, 1e-4f);
    }
}

TEST_F(PollenBridge, ComboSpawnScalesByTheComboCurves) {
    auto& settings = *registry->gameSettings;
    // Constant curves take the combo's size out of the sum: the weight is 2 for ordinary combos
    // and 3 for multiples of 5, whatever the combo.
    settings.comboWeight = engine::AnimationCurve::Constant(0.0f, 100.0f, 2.0f);
    settings.comboWeightUpper = engine::AnimationCurve::Constant(0.0f, 100.0f, 3.0f);
    settings.comboWeightUpperFreq = 5;
    PlayerBehaviour* player = AddPlayer();
    // Two separate factors: the modifier multiplies the number of grains, the spread multiplies
    // their speeds.
    player->pollenSpawnModifier = 1.5f;
    player->pollenIncreaseSpread = 2.0f;
    GameMode* mode = StartScene();

    struct Row {
        int combo;
        bool increment;
        int grains;
        float weight;
    };
    // Grains are count x weight x modifier, rounded down: 4 x 3 x 1.5 = 18 on the upper curve. The
    // increment is applied before the curve is chosen, which is why 4 and 9 land on it as 5 and
    // 10.
    const Row rows[] = {
        {3, false, 4 * 2 * 3 / 2, 2.0f},  // floor(4 x 2 x 1.5) = 12
        {5, false, 18, 3.0f},             // a multiple of the period takes the upper curve
        {4, true, 18, 3.0f},              // the increment makes it 5 first
        {9, true, 18, 3.0f},              // 10
    };
    for (const Row& r : rows) {
        pollen.spawns.clear();
        player->comboValues[static_cast<size_t>(Tamsel::ComboType::Pod)] = r.combo;
        mode->SpawnPollenRandomCombo({0.0f, 0.0f}, 4, r.increment, false);
        ASSERT_EQ(pollen.spawns.size(), 1u);
        const auto& grains = pollen.spawns[0].grains;
        EXPECT_EQ(static_cast<int>(grains.size()), r.grains) << "combo " << r.combo;
        // The weight raises just the upper speed limit; the lower limit below is scaled by the
        // spread alone.
        const float maxSpeed =
            (r.weight * settings.pollenSpawnAddVelocityPerCombo + settings.pollenSpawnVelocityMax) * 2.0f;
        for (const PollenSpawn& g : grains) {
            const float speed = std::hypot(g.velocity.x, g.velocity.y);
            EXPECT_GE(speed, settings.pollenSpawnVelocityMin * 2.0f - 1e-3f);
            EXPECT_LE(speed, maxSpeed + 1e-3f);
        }
    }
    // The last row went from 9 to 10, and the raised combo is written back to the player, not just
    // used for the sum.
    EXPECT_EQ(player->GetCombo(Tamsel::ComboType::Pod), 10);
}

TEST_F(PollenBridge, PollenActivatedOnSpawnIsCreditedToTheTimedStage) {
    auto& settings = *registry->gameSettings;
    settings.comboWeight = engine::AnimationCurve::Constant(0.0f, 100.0f, 2.0f);
    // Outside a timed stage nothing is credited.
    {
        GameMode* mode = StartScene();
        mode->SpawnPollenRandom({0.0f, 0.0f}, 5, true);
        EXPECT_EQ(pollen.spawns.back().flags, POLLEN_SPAWN_TOUCHED);
        // Removed at once rather than at a later step, so that the stage made next does not meet a
        // second mode.
        engine::Object::DestroyImmediate(&mode->gameObject());
    }
    auto* stage = CreateMode<Tamsel::LevelGameMode>("Stage");
    world.Step();
    stage->SpawnPollenRandom({0.0f, 0.0f}, 5, true);
    EXPECT_EQ(stage->pollenCollected, 5);
    stage->SpawnPollenRandom({0.0f, 0.0f}, 5, false);
    // The total stays at 5 because grains that are not activated on spawn are not credited at that
    // moment.
    EXPECT_EQ(stage->pollenCollected, 5);

    // Without a player the combo spawn neither scales nor activates.
    pollen.spawns.clear();
    stage->SpawnPollenRandomCombo({0.0f, 0.0f}, 4, true, true);
    ASSERT_EQ(pollen.spawns.size(), 1u);
    EXPECT_EQ(pollen.spawns[0].grains.size(), 4u);
    EXPECT_EQ(pollen.spawns[0].flags, 0);
    EXPECT_EQ(stage->pollenCollected, 5);

    // With a player the scaled count is credited, not the asked one.
    PlayerBehaviour* player = AddPlayer();
    player->comboValues[static_cast<size_t>(Tamsel::ComboType::Pod)] = 1;
    stage->SpawnPollenRandomCombo({0.0f, 0.0f}, 4, false, true);
    // Combo 1 takes the lower curve with weight 2, so the 4 asked grains become 8, and the stage
    // goes from 5 to 13.
    EXPECT_EQ(stage->pollenCollected, 5 + 8);
}

}  // namespace
