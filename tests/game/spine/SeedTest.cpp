/*
 * Drives seeds through filling, decay, the hold at full, opening and fading, mostly by calling
 * ConsumePollen and OnPlayerHit directly instead of simulating grains or flight. The helper
 * classes record what a seed reports: fills, the seeds handed to the mode, and event runs. Most
 * tests add their seeds first and then call StartScene, which creates the mode, steps the world
 * once and marks the objects present as visible. After that, world.StepSeconds moves the clock, so
 * the timing checks sit a little before or after the moment of a change.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "world/EntityBehaviour.h"
#include "world/EventBehaviour.h"
#include "world/PodBase.h"
#include "world/SeedBehaviour.h"
#include "world/SpectraBehaviour.h"
#include "world/TriggerSeed.h"

using spine_test::SpineTest;
using Tamsel::LevelGameMode;
using Tamsel::PlayableGameMode;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using Tamsel::SeedBehaviour;

namespace {

// Counts the fill callback and then passes it on, so the seed under test still behaves as a plain
// SeedBehaviour.
class RecordingSeed : public SeedBehaviour {
public:
    int fills = 0;
    void OnSeedFill() override {
        ++fills;
        SeedBehaviour::OnSeedFill();
    }
};

// Swallows the activation instead of forwarding it: nothing LevelGameMode does on an opened seed
// happens in these tests, only the record of which seeds opened and in what order.
class RecordingMode : public LevelGameMode {
public:
    std::vector<SeedBehaviour*> opened;
    void OnActivateSeed(SeedBehaviour* seed) override { opened.push_back(seed); }
};

class CountingEvent : public Tamsel::EventBehaviour {
public:
    int runs = 0;

protected:
    void Execute() override { ++runs; }
};

class Seeds : public SpineTest {
protected:
    // The scale may be negative to make a mirrored seed. Fields such as triggerRadius that the
    // seed registers at scene start have to be set between this call and StartScene.
    RecordingSeed* AddSeed(const char* name, engine::Vector2 at = {}, engine::Vector2 scale = {1.0f, 1.0f}) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->transform().SetLocalScale({scale.x, scale.y, 1.0f});
        return o->AddComponent<RecordingSeed>();
    }
    PlayerBehaviour* AddPlayer(PlayerState state = PlayerState::Flying) {
        // Posed by the tests: its own steps stay off.
        auto* p = engine::SceneObject::Create("Player")->AddComponent<PlayerBehaviour>();
        p->SetEnabled(false);
        p->DEBUG_SetState(state);
        return p;
    }
    // The visibility call reaches only objects that exist after the first step. One added later
    // gets no such call, which is why the late seed in the decay test is run by hand with
    // Simulate().
    RecordingMode* StartScene(const std::function<void(RecordingMode&)>& configure = {}) {
        RecordingMode* mode = CreateMode<RecordingMode>("Mode", configure);
        world.Step();
        // On screen, so their trees are stepped.
        for (auto* s : engine::World::Get().FindObjectsOfType<Tamsel::ObjectBehaviour>())
            s->OnBecameVisible();
        return mode;
    }
};

TEST_F(Seeds, FillsToItsNeedOnceAndThenTakesNoMore) {
    RecordingSeed* seed = AddSeed("Seed");
    StartScene();
    ASSERT_EQ(seed->pollenRequired(), 100);  // Middle
    seed->ConsumePollen(40);
    EXPECT_FALSE(seed->isFull);
    EXPECT_TRUE(seed->reducePollenEnabled);
    // 40 + 70 would make 110, but the amount stops at the required 100. Filling also swaps decay
    // for the hold: reducePollenLocked goes on and reducePollenEnabled goes off.
    seed->ConsumePollen(70);
    EXPECT_EQ(seed->pollenCollected, 100);
    EXPECT_TRUE(seed->isFull);
    EXPECT_TRUE(seed->reducePollenLocked);
    EXPECT_FALSE(seed->reducePollenEnabled);
    seed->ConsumePollen(5);
    // Zero and negative amounts must leave the total alone, so ConsumePollen can't be used to
    // drain a seed, and no extra call may raise fills above 1.
    seed->ConsumePollen(0);
    seed->ConsumePollen(-3);
    EXPECT_EQ(seed->pollenCollected, 100);
    EXPECT_EQ(seed->fills, 1);
}

TEST_F(Seeds, DecaysByWholeIntervals) {
    RecordingSeed* seed = AddSeed("Seed");
    // Entry 1 is the one this default, middle-sized seed uses: every 4 s it loses 3 pollen.
    StartScene([](RecordingMode& m) { m.seedPollenReduces[1] = {4.0f, 3}; });
    seed->ConsumePollen(10);
    const float base = seed->reducePollenBaseTime;
    world.StepSeconds(4.05);
    EXPECT_EQ(seed->pollenCollected, 7);
    world.StepSeconds(4.0);
    EXPECT_EQ(seed->pollenCollected, 4);
    // The base time moves by two whole intervals, 8 s, and not by the 8.05 s that passed. The
    // remainder therefore counts towards the next step and the decay doesn't drift with the frame
    // rate.
    EXPECT_FLOAT_EQ(seed->reducePollenBaseTime, base + 8.0f);

    // One late update that finds 9 s passed drops two steps at once.
    RecordingSeed* late = AddSeed("Late");
    late->pollenReduceValue = {4.0f, 3};
    late->pollenCollected = 10;
    late->reducePollenEnabled = true;
    // 9 s hold two whole intervals of 4 s, so 2 x 3 = 6 pollen go and 10 becomes 4. The 1 s left
    // over stays on the clock, which puts the new base time one second before now.
    late->reducePollenBaseTime = engine::Time::time() - 9.0f;
    late->Simulate();
    EXPECT_EQ(late->pollenCollected, 4);
    EXPECT_NEAR(late->reducePollenBaseTime, engine::Time::time() - 1.0f, 1e-3f);

    // Down to nothing, the decay stops.
    world.StepSeconds(8.0);
    EXPECT_EQ(seed->pollenCollected, 0);
    EXPECT_FALSE(seed->reducePollenEnabled);
}

TEST_F(Seeds, HoldEndsWithOneStepAtOnceAndTheBlinkQuickens) {
    RecordingSeed* seed = AddSeed("Seed");
    StartScene();
    seed->ConsumePollen(seed->pollenRequired());
    seed->lockDuration = 5.0f;
    // With a 5 s hold the three waits land at 0.5 s (4.5 s left, steady blink), 2.5 s (2.5 s left,
    // blink speeding up) and 5.1 s (hold over).
    world.StepSeconds(0.5);
    EXPECT_TRUE(seed->isFull);
    EXPECT_FLOAT_EQ(seed->blinkBoostAccel, 0.0f);  // more than 4 s of hold left
    world.StepSeconds(2.0);
    EXPECT_GT(seed->blinkBoostAccel, 0.0f);
    EXPECT_GT(seed->blinkBoostSpeed, 0.0f);
    world.StepSeconds(2.6);
    EXPECT_FALSE(seed->reducePollenLocked);
    EXPECT_FALSE(seed->isFull);
    // The first decay step comes with the end of the hold, not one interval later: 0.1 s after it
    // the seed is already at 97 and no longer full.
    EXPECT_EQ(seed->pollenCollected, 100 - 3);
    EXPECT_FLOAT_EQ(seed->blinkBoostSpeed, 0.0f);
}

TEST_F(Seeds, OpensOnceForAFlyingPlayerAndFadesOut) {
    RecordingSeed* seed = AddSeed("Seed", {3.0f, 4.0f});
    auto* grown = engine::SceneObject::Create("Grown")->AddComponent<Tamsel::ObjectBehaviour>();
    // Starts switched off so that a later true can only come from the seed's BeginGrow event.
    grown->growEnabled = false;
    seed->onFilledEvents.emplace_back(engine::Ref<Tamsel::ObjectBehaviour>(grown),
                                      Tamsel::ObjectEvent::EventType::BeginGrow);
    RecordingMode* mode = StartScene();
    PlayerBehaviour* player = AddPlayer(PlayerState::Grounded);

    seed->OnPlayerHit(player);  // not full
    seed->ConsumePollen(seed->pollenRequired());
    // Now full, but the player is grounded. Both conditions, a full seed and a flying player, must
    // hold before a hit opens the seed.
    seed->OnPlayerHit(player);  // grounded
    EXPECT_FALSE(seed->activated);
    EXPECT_TRUE(mode->opened.empty());

    player->DEBUG_SetState(PlayerState::Flying);
    seed->OnPlayerHit(player);
    // A repeated hit on an opened seed must do nothing; the mode's list would otherwise hold two
    // entries.
    seed->OnPlayerHit(player);
    EXPECT_TRUE(seed->activated);
    ASSERT_EQ(mode->opened.size(), 1u);
    EXPECT_EQ(mode->opened[0], seed);
    // Opening holds the player in a one-second blocking stasis at the seed's own position, hence x
    // = 3.
    EXPECT_EQ(player->stasisFlags, Tamsel::Blocking);
    EXPECT_FLOAT_EQ(player->stasisDuration, 1.0f);
    EXPECT_FLOAT_EQ(player->stasisPosition.x, 3.0f);
    EXPECT_TRUE(player->attachImmunity());
    EXPECT_FALSE(seed->reducePollenEnabled || seed->reducePollenLocked);

    // Measured from the opening, the waits land at 0.9 s (no events, fully opaque), 1.2 s (events
    // fired), 1.7 s (partly faded and grown beyond its scale) and 2.4 s (fade at zero).
    world.StepSeconds(0.9);
    EXPECT_FALSE(grown->growEnabled);  // the events wait a second
    EXPECT_FLOAT_EQ(seed->shaderParam.w, 1.0f);
    world.StepSeconds(0.3);
    EXPECT_TRUE(grown->growEnabled);
    world.StepSeconds(0.5);
    EXPECT_GT(seed->shaderParam.w, 0.0f);
    EXPECT_LT(seed->shaderParam.w, 1.0f);
    EXPECT_GT(seed->gameObject().transform().localScale().x, 1.0f);
    world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(seed->shaderParam.w, 0.0f);
}

TEST_F(Seeds, EveryNthSeedOfACombDetonatesThePodsOnScreen) {
    std::vector<RecordingSeed*> seeds;
    for (int i = 0; i < 10; ++i) seeds.push_back(AddSeed("Seed"));
    StartScene();
    PlayerBehaviour* player = AddPlayer();
    // Changed after StartScene and before the first hit; the combo counts seeds opened one after
    // another by the same player.
    Tamsel::GameSettings::main->comboSeedPodDetonateInterval = 5;
    // A pod in view before every hit: a detonation bursts all that are left.
    auto pods = Tamsel::EntityBehaviour::CreatePoolFor(
        engine::Assets::Load<engine::Template>("templates/Pod.template.json"));
    ASSERT_NE(pods, nullptr);
    const engine::Vector2 view = Tamsel::CameraBehaviour::main->position();
    int detonations = 0;
    std::vector<int> after;
    for (RecordingSeed* s : seeds) {
        // Placed at the camera's position so that it counts as on screen. Without a fresh pod for
        // each seed, the list would stay empty after the first detonation and later hits would be
        // miscounted as detonations.
        pods->CreateEntityDynamic(view, 0.0f);
        s->ConsumePollen(s->pollenRequired());
        player->DEBUG_SetState(PlayerState::Flying);  // out of the last seed's stasis
        s->OnPlayerHit(player);
        if (Tamsel::PodBase::GetActivePods().empty()) ++detonations;
        // Keeps the running total after each seed, so after[4] is the total once five seeds have
        // opened. Checking the entry just before each multiple of 5 catches a detonation that
        // comes early.
        after.push_back(detonations);
    }
    EXPECT_EQ(after[3], 0);
    EXPECT_EQ(after[4], 1);  // the 5th
    EXPECT_EQ(after[8], 1);
    EXPECT_EQ(after[9], 2);  // the 10th
}

TEST_F(Seeds, AMirroredSeedRegistersAPositiveRadius) {
    RecordingSeed* seed = AddSeed("Mirrored", {}, {-2.0f, 1.5f});
    seed->triggerRadius = 0.5f;
    StartScene();
    // The x scale of -2 counts by its size: 0.5 x 2 = 1.0. The y scale would give 0.75, and
    // keeping the sign would give a negative radius.
    EXPECT_FLOAT_EQ(seed->ScaledRadius(), 1.0f);
    EXPECT_FLOAT_EQ(spine_test::ScriptedPollen::Get().seeds.at(0).radius, 1.0f);
}

TEST_F(Seeds, ABadDecayIntervalIsReplacedWhenTheModeLoads) {
    RecordingSeed* seed = AddSeed("Seed");
    RecordingMode* mode = StartScene([](RecordingMode& m) {
        // An interval of zero or less can't be divided into whole decay steps, so loading the mode
        // has to replace it.
        m.seedPollenReduces[1] = {0.0f, 3};
        m.seedPollenReduces[2] = {-1.0f, 2};
    });
    EXPECT_FLOAT_EQ(mode->seedPollenReduces[1].interval, 4.0f);
    EXPECT_EQ(mode->seedPollenReduces[1].count, 3);
    EXPECT_FLOAT_EQ(mode->seedPollenReduces[2].interval, 4.0f);
    // The count of 2 became 5 as well: the entire entry is replaced, not just its interval. Entry
    // 1 can't show this, because its count is 3 before and after.
    EXPECT_EQ(mode->seedPollenReduces[2].count, 5);
    seed->ConsumePollen(10);
    world.StepSeconds(4.05);
    EXPECT_EQ(seed->pollenCollected, 7);
}

TEST_F(Seeds, CalculateGrowParamFollowsTheFill) {
    StartScene();
    Tamsel::GameSettings::main->antiAliasScale = 10.0f;
    EXPECT_FLOAT_EQ(SeedBehaviour::CalculateGrowParam(0.0f), 9.0f);
    EXPECT_FLOAT_EQ(SeedBehaviour::CalculateGrowParam(0.5f), 4.5f);
    // Half a fill halves the value from 9 to 4.5, which would lead to 0 at full. A full seed gets
    // -9 instead, so the sign tells full from not yet full.
    EXPECT_FLOAT_EQ(SeedBehaviour::CalculateGrowParam(1.0f), -9.0f);
}

TEST_F(Seeds, TheSeedsTriggerFiresOnFillAndOnOpening) {
    RecordingSeed* seed = AddSeed("Seed");
    // Attached before StartScene, because the seed looks for a trigger on its own object and the
    // test never assigns trigerSeed.
    auto* trigger = seed->gameObject().AddComponent<Tamsel::TriggerSeed>();
    auto* fill = seed->gameObject().AddComponent<CountingEvent>();
    auto* open = seed->gameObject().AddComponent<CountingEvent>();
    auto* detonate = seed->gameObject().AddComponent<CountingEvent>();
    trigger->m_fillEvents = {fill};
    trigger->m_openEvents = {open};
    trigger->m_openWithDetonateEvents = {detonate};
    RecordingSeed* plain = AddSeed("Plain");
    StartScene();
    EXPECT_EQ(seed->trigerSeed.get(), trigger) << "found on its object";
    EXPECT_FALSE(plain->trigerSeed);

    PlayerBehaviour* player = AddPlayer();
    // With an interval of 2, the plain seed uses up the first place in the combo, so the seed with
    // the trigger is the one that detonates.
    Tamsel::GameSettings::main->comboSeedPodDetonateInterval = 2;
    plain->ConsumePollen(plain->pollenRequired());
    plain->OnPlayerHit(player);  // combo 1
    seed->ConsumePollen(seed->pollenRequired());
    EXPECT_EQ(fill->runs, 1);
    EXPECT_EQ(open->runs, 0);
    player->DEBUG_SetState(PlayerState::Flying);  // out of the first seed's stasis
    seed->OnPlayerHit(player);                    // combo 2: detonates
    EXPECT_EQ(open->runs, 1);
    // A detonating opening runs the detonate events in addition to the ordinary open events, not
    // instead of them.
    EXPECT_EQ(detonate->runs, 1);
}

TEST_F(Seeds, ASeedNextToAMeshRendererIsRefusedASpectraIsNot) {
    struct Case {
        const char* name;
        bool meshFilter;
        bool spectra;
        const char* error;
    };
    // Each case puts a single mesh component on the object, so the two seed refusals are tested
    // separately, and the error has to name the component that was found.
    const Case cases[] = {
        {"renderer", false, false, "Component SeedBehaviour cannot be paired with component MeshRenderer"},
        {"filter", true, false, "Component SeedBehaviour cannot be paired with component MeshFilter"},
        {"spectra", false, true, nullptr},
    };
    for (const Case& c : cases) {
        engine::SceneObject* o = engine::SceneObject::Create(c.name);
        if (c.meshFilter)
            o->AddComponent<engine::MeshFilter>();
        else
            o->AddComponent<engine::MeshRenderer>();
        // Created anew in each pass, so the spectra's count of zero errors isn't spoiled by the
        // refusals logged before it.
        engine::LogCapture log;
        Tamsel::SeedBase* seed = nullptr;
        if (c.spectra)
            seed = o->AddComponent<Tamsel::SpectraBehaviour>();
        else
            seed = o->AddComponent<SeedBehaviour>();
        if (c.error) {
            // A refused seed is still added and returned; it is only disabled, so callers get a
            // usable pointer and must look at enabled().
            EXPECT_FALSE(seed->enabled()) << c.name;
            EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::Error)) << c.name;
        } else {
            EXPECT_TRUE(seed->enabled()) << c.name;
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
        }
    }
}

}  // namespace
