// Teleporter pairs, the scene teleporter's catch, the bridge across scenes and checkpoints
// securing an attempt's progress.

#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/GuideNimbitState.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "data/StageResult.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "player/PlayerBehaviour.h"
#include "world/CheckPointBehaviour.h"
#include "world/GuideNimbitSpawner.h"
#include "world/ObjectBehaviour.h"
#include "world/ObjectSavePlayerAttach.h"
#include "world/SceneTeleporterBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/SpectraBehaviour.h"
#include "world/TeleporterBehaviour.h"

using spine_test::SpineTest;
using Tamsel::CheckPointBehaviour;
using Tamsel::GameMode;
using Tamsel::IntHash;
using Tamsel::LevelGameMode;
using Tamsel::LevelGameModeVariation;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using Tamsel::SaveState;
using Tamsel::SceneTeleporterBehaviour;
using Tamsel::TeleporterBehaviour;

namespace {

// Base for the stage tests. It offers helpers to place objects, start a stage, pose a player and
// end the scene, so that one test can play two scenes in a row. What passes between those scenes
// goes through the static bridge state or the save state.
class Bridge : public SpineTest {
protected:
    // The bridge state is static and outlives a test. An attempt left stored by one test would be
    // taken up by the next stage that starts, so it is cleared before and after.
    Bridge() { LevelGameMode::bridgeState.Clear(); }
    ~Bridge() override {
        LevelGameMode::bridgeState.Clear();
        // The selected save slot is static too; some tests choose slot 0, and -1 takes that choice
        // back.
        GameMode::selection.levelStateIndex = -1;
    }

    // The position is set before the component is added, so the component already finds itself at
    // its place when it is created.
    template <class T>
    static T* Place(const char* name, engine::Vector2 at) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        return o->AddComponent<T>();
    }
    // Makes a variation and a mode that lists it, then steps once so that everything in the scene
    // starts. The configure function runs after the default variation was added, so variations it
    // appends get index 1 and up. Teleporters and checkpoints must be listed in it, because the
    // stage is built before this function returns.
    LevelGameMode* StartStage(const std::function<void(LevelGameMode&)>& configure = {}) {
        // Loads a save state just when there is none, so a slot prepared by the test is kept.
        if (!SaveState::main()) SaveState::Load();
        auto* variation = engine::SceneObject::Create("Variation")->AddComponent<LevelGameModeVariation>();
        LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            m.variations.emplace_back(variation);
            if (configure) configure(m);
        });
        world.Step();
        return mode;
    }
    // For tests that call the hit handlers themselves. The player starts in flight because the
    // teleporters take a flying player; its own updates are off, so it stays where it was put.
    static PlayerBehaviour* AddPlayer(engine::Vector2 at = {0, 0}) {
        PlayerBehaviour* p = Place<PlayerBehaviour>("Player", at);
        p->SetEnabled(false);  // posed by the test
        p->DEBUG_SetState(PlayerState::Flying);
        return p;
    }
    // Ends the running scene as a scene change would.
    static void EndScene(LevelGameMode* mode) {
        // Takes down the mode alone; teleporters, seeds, checkpoints and the player remain until
        // the test destroys them. The two main references are emptied by hand right away, so the
        // next mode does not find the old one there.
        engine::Object::Destroy(&mode->gameObject());
        LevelGameMode::main = {};
        Tamsel::PlayableGameMode::main = {};
    }
};

TEST_F(Bridge, ATeleporterCarriesTheFlyingPlayerToItsTargetAndLaunchesItThere) {
    auto* a = Place<TeleporterBehaviour>("A", {-10, 0});
    auto* b = Place<TeleporterBehaviour>("B", {10, 5});
    // One direction only: A leads to B, while B has no target of its own and serves as the exit.
    a->target = engine::Ref<TeleporterBehaviour>(b);
    // Without this the angle set on the next line would not be the one in use.
    b->launchAngleIsDefault = false;
    b->launchAngle = 0.0f;
    StartStage();
    ASSERT_TRUE(a->isFullGrown());
    EXPECT_FALSE(a->colliderEnabled()) << "off screen";
    // Visibility is reported by hand. A fully grown teleporter keeps its collider off until it has
    // been seen.
    a->OnObjectVisible(true);
    EXPECT_TRUE(a->colliderEnabled());
    PlayerBehaviour* p = AddPlayer({-10, 0});

    a->OnPlayerHit(p);
    EXPECT_EQ(p->state(), PlayerState::Stasis);
    EXPECT_EQ(p->stasisObject(), a);
    EXPECT_FALSE(a->colliderEnabled()) << "off after the catch";
    // The times add up from the catch: 0.5 s is still within the connector's second, 1.1 s is past
    // it, 3.1 s is past the target's two seconds of rest, and 4.1 s is past the entered one's
    // four.
    world.StepSeconds(0.5);
    EXPECT_EQ(p->stasisObject(), a) << "the connector runs for a second first";
    world.StepSeconds(0.6);
    EXPECT_EQ(p->stasisObject(), b);
    EXPECT_FALSE(b->colliderEnabled()) << "the target ignores the player it receives";
    EXPECT_NEAR(p->stasisEndLaunchForce.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p->stasisEndLaunchForce.y, p->stasisLaunchForce, 1e-3f) << "angle 0 launches straight up";

    // Both colliders are held off so that the launched player is not caught again at once. The
    // target's hold ends first, as it began at the transfer and lasts half as long.
    world.StepSeconds(2.0);  // 3.1 s: two seconds from the transfer
    EXPECT_FALSE(b->forceColliderDisabled);
    EXPECT_TRUE(a->forceColliderDisabled) << "four seconds for the entered one";
    world.StepSeconds(1.0);
    EXPECT_FALSE(a->forceColliderDisabled);
}

TEST_F(Bridge, ATeleporterWithoutAUsableTargetIgnoresThePlayer) {
    auto* self = Place<TeleporterBehaviour>("Self", {0, 0});
    self->target = engine::Ref<TeleporterBehaviour>(self);
    auto* none = Place<TeleporterBehaviour>("None", {5, 0});
    auto* toUngrown = Place<TeleporterBehaviour>("To ungrown", {10, 0});
    auto* ungrown = Place<TeleporterBehaviour>("Ungrown", {15, 0});
    // Stays ungrown for the whole test. It serves as a bad target for another teleporter, and as
    // proof that being seen does not switch on the collider of something that has not grown.
    ungrown->growEnabled = false;
    toUngrown->target = engine::Ref<TeleporterBehaviour>(ungrown);
    StartStage();
    PlayerBehaviour* p = AddPlayer();
    // All four are seen, so the three that are hit below have a working collider and refuse the
    // player for the lack of a target alone.
    for (TeleporterBehaviour* t : {self, none, toUngrown, ungrown}) t->OnObjectVisible(true);
    for (TeleporterBehaviour* t : {self, none, toUngrown}) {
        t->OnPlayerHit(p);
        EXPECT_EQ(p->state(), PlayerState::Flying) << t->gameObject().name();
        // The collider must stay on: switching it off belongs to a catch, and none took place.
        EXPECT_TRUE(t->colliderEnabled()) << t->gameObject().name();
    }
    EXPECT_FALSE(ungrown->colliderEnabled());
}

TEST_F(Bridge, AnArrivalThatLeadsNowhereLetsTheFlyingPlayerThrough) {
    auto* arrival = Place<SceneTeleporterBehaviour>("Arrival", {0, 0});
    // The teleporter is listed, but its target has no scene path. It can therefore receive a
    // player and has nowhere to send one.
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(arrival); });
    arrival->OnObjectVisible(true);
    ASSERT_TRUE(arrival->colliderEnabled());
    PlayerBehaviour* p = AddPlayer();
    mode->SetLevelTimer(50.0f);

    arrival->OnPlayerHit(p);
    EXPECT_FALSE(mode->levelTimerPaused);
    EXPECT_EQ(p->state(), PlayerState::Flying) << "not held";
    EXPECT_TRUE(arrival->colliderEnabled());
    EXPECT_FALSE(LevelGameMode::bridgeState.isStored());
}

TEST_F(Bridge, TheSceneTeleporterHoldsThePlayerStopsTheTimerAndCarriesTheAttemptAcross) {
    auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
    // Any path makes the teleporter lead somewhere, and this one names a scene that does not
    // exist. The test carries the attempt over itself, by storing it and starting a second stage.
    gate->target.scenePath = "NoSuchScene";
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(gate); });
    PlayerBehaviour* p = AddPlayer({20, 0});
    p->SetVelocity({3, 4});
    // A bonus of 30 s that the bridge has to take out again: with the timer at 100, 70 are stored.
    // The next stage adds its own bonuses at its start, so keeping them in would count them twice.
    mode->ExtendTotalLevelTimer(30);
    mode->SetLevelTimer(100.0f);
    mode->pollenCollected = 12;
    // Seeds are kept per scene index, here under 0, in a map that crosses the bridge as a whole.
    mode->seedCollectedIDs[0].push_back(IntHash(0xA));

    gate->OnPlayerHit(p);
    EXPECT_TRUE(mode->levelTimerPaused);
    EXPECT_TRUE(p->isStasisInfinite());
    EXPECT_FALSE(gate->colliderEnabled());
    // Half a second is short enough for the hold still to last; with a missing scene the player is
    // let go about a second after the catch.
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 100.0f) << "the timer stands still";
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*mode, gate));
    EXPECT_FLOAT_EQ(LevelGameMode::bridgeState.levelTimer(), 70.0f) << "stored without the bonuses";

    // The next scene: its teleporter at the same index is the arrival point.
    EndScene(mode);
    world.Step();
    auto* arrival = Place<SceneTeleporterBehaviour>("Arrival", {-30, 8});
    // The teleporter differs in name and place from the one entered. Both are the first in their
    // stage's list, and that index is what links them.
    LevelGameMode* next = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(arrival); });
    EXPECT_FALSE(LevelGameMode::bridgeState.isStored()) << "released by the start";
    EXPECT_EQ(LevelGameMode::bridgeState.restoreSceneTeleporter(), arrival);
    EXPECT_FLOAT_EQ(next->levelTimer(), 70.0f);
    EXPECT_EQ(next->pollenCollected, 12);
    EXPECT_EQ(next->seedCollectedIDs[0], std::vector<IntHash>{IntHash(0xA)});
    // The player appears on top of this teleporter, so an active collider would catch it again
    // right on arrival.
    EXPECT_TRUE(arrival->forceColliderDisabled) << "the player leaves it first";
}

TEST_F(Bridge, AnUnknownTeleporterStoresNothingAndAMissingTargetReleasesThePlayer) {
    auto* listed = Place<SceneTeleporterBehaviour>("Listed", {0, 0});
    auto* stray = Place<SceneTeleporterBehaviour>("Stray", {10, 0});
    listed->target.scenePath = "NoSuchScene";
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(listed); });
    // The bridge stores a teleporter by its index in the stage's list. The stray one is not in the
    // list, so there is nothing to store and the call reports failure.
    EXPECT_FALSE(LevelGameMode::bridgeState.Store(*mode, stray));
    EXPECT_FALSE(LevelGameMode::bridgeState.isStored());

    PlayerBehaviour* p = AddPlayer({0, 0});
    listed->OnPlayerHit(p);
    // By now the change of scene has been tried and has failed. Everything the catch did must be
    // undone: the bridge stays empty, the timer runs and the hold has ended.
    world.StepSeconds(1.1);
    EXPECT_FALSE(LevelGameMode::bridgeState.isStored());
    EXPECT_FALSE(mode->levelTimerPaused);
    EXPECT_FALSE(p->isStasisInfinite()) << "not held forever";
}

// Seeds A and B are opened before the checkpoint and D after it. The result of the attempt counts
// all three, while the slot keeps A and B, and the next attempt begins with those two open.
TEST_F(Bridge, ACheckpointSecuresTheSeedsOpenedBeforeItAndTheNextAttemptStartsThere) {
    SaveState::Clear();
    SaveState::main()->hasCompletedTutorial = true;  // a garden's slot, not a tutorial's
    SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(IntHash(0x77)));
    GameMode::selection.levelStateIndex = 0;
    auto seedAt = [](const char* name, int id, float x) {
        auto* s = Place<Tamsel::SeedBehaviour>(name, {x, -20});
        s->id = IntHash(id);
        return s;
    };
    // Called once per attempt. The ids are the same each time, and they are what ties a saved
    // record to the newly made objects.
    auto makeScene = [&] {
        auto* a = seedAt("A", 0xA, -6);
        auto* b = seedAt("B", 0xB, -3);
        auto* d = seedAt("D", 0xD, 3);
        auto* c = Place<CheckPointBehaviour>("C", {0, 6});
        c->id = IntHash(0xC);
        return std::make_tuple(a, b, c, d);
    };

    auto [a, b, c, d] = makeScene();
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.checkPoints.emplace_back(c); });
    ASSERT_TRUE(c->colliderEnabled());  // grown from the start
    PlayerBehaviour* p = AddPlayer({0, 6});
    mode->OnActivateSeed(a);
    mode->OnActivateSeed(b);
    c->OnPlayerHit(p);
    // The list checked below holds C once, so the second touch must not add it again.
    c->OnPlayerHit(p);  // a second touch reports nothing
    EXPECT_TRUE(c->isPickedUp());
    EXPECT_FALSE(c->colliderEnabled());
    EXPECT_EQ(mode->checkpointCollectedIndices[0], std::vector<IntHash>{IntHash(0xC)});
    EXPECT_EQ(p->stasisObject(), c);
    mode->OnActivateSeed(d);
    EXPECT_EQ(mode->seedCollected(), 3) << "the tally counts A, B and D";
    // The attempt ends the ordinary way: the timer is empty, and the next step turns the stage to
    // GameOver and writes the slot.
    mode->SetLevelTimer(0.0f);
    world.Step();
    ASSERT_EQ(mode->gameState, LevelGameMode::GameState::GameOver);
    ASSERT_NE(mode->stageResult(), nullptr);
    EXPECT_EQ(mode->stageResult()->seed.difference(), 3) << "the result counts A, B and D";

    // The next attempt reads the record as stored, not the one in memory.
    SaveState::Load();
    ASSERT_EQ(SaveState::main()->levelStates.size(), 1u);
    Tamsel::LevelState& slot = *SaveState::main()->levelStates[0];
    EXPECT_EQ(*slot.GetCheckpointStates(0), std::vector<IntHash>{IntHash(0xC)});
    const std::vector<IntHash> secured{IntHash(0xA), IntHash(0xB)};
    EXPECT_EQ(*slot.GetSeedStates(0), secured);
    EXPECT_EQ(slot.lastCheckpointSceneIndex, 0);

    EndScene(mode);
    // The checkpoint and seeds of the ended scene have to go before the same ids are placed again.
    for (engine::Component* old : std::initializer_list<engine::Component*>{a, b, c, d})
        engine::Object::Destroy(&old->gameObject());
    world.Step();
    auto [a2, b2, c2, d2] = makeScene();
    LevelGameMode* again = StartStage([&](LevelGameMode& m) { m.checkPoints.emplace_back(c2); });
    EXPECT_TRUE(c2->isPickedUp()) << "restored as collected";
    // Restoring a checkpoint must not go through the pick-up handler, which would enter it into
    // this attempt's list as newly collected.
    EXPECT_TRUE(again->checkpointCollectedIndices.empty()) << "restoring reports nothing";
    EXPECT_EQ(again->seedUnlockedFromStart(), 2);
    EXPECT_FALSE(d2->activated) << "D was not secured";
    EXPECT_TRUE(a2->activated && b2->activated);
}

// A treatment switches off a seed and decides what happens to the plants it would have grown. Each
// case applies one to a fresh seed and plant, checks both, then undoes it and checks that the
// plant's two growth flags are back at their starting values.
TEST_F(Bridge, EachSeedTreatmentOfTheActiveVariationAndItsUndo) {
    using Action = LevelGameModeVariation::SeedTreatment::Action;
    struct Case {
        Action action;
        bool seedActive, plantActive, growEnabled, startFullGrown;
    };
    // Apart from DoNothing, the seed is off in all cases. Disable takes the plant away too,
    // GrowEnabled leaves it to grow, and FullGrown has it grown from the start.
    const Case cases[] = {
        {Action::DoNothing, true, true, false, false},
        {Action::Disable, false, false, false, false},
        {Action::GrowEnabled, false, true, true, false},
        {Action::FullGrown, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        auto* seed = Place<Tamsel::SeedBehaviour>("Seed", {0, 0});
        auto* plant = Place<Tamsel::ObjectBehaviour>("Plant", {0, 5});
        // Both flags start as false, so a true found later can come from the treatment alone.
        plant->growEnabled = false;
        plant->startFullGrown = false;
        // This event is the sole link between seed and plant: the variation is told about the seed
        // and finds the plant through what the seed triggers when it is filled.
        seed->onFilledEvents.emplace_back(engine::Ref<Tamsel::ObjectBehaviour>(plant),
                                          Tamsel::ObjectEvent::EventType::BeginGrow);
        auto* variation = Place<LevelGameModeVariation>("Variation", {0, 0});
        variation->seedTreatments.push_back({engine::Ref<Tamsel::SeedBehaviour>(seed), c.action});
        variation->ApplySeedTreatments(true);
        EXPECT_EQ(seed->gameObject().activeSelf(), c.seedActive);
        EXPECT_EQ(plant->gameObject().activeSelf(), c.plantActive);
        EXPECT_EQ(plant->growEnabled, c.growEnabled);
        EXPECT_EQ(plant->startFullGrown, c.startFullGrown);
        // The same call with false is the undo. It must bring the seed back even after Disable,
        // where seed and plant were both switched off.
        variation->ApplySeedTreatments(false);
        EXPECT_TRUE(seed->gameObject().activeSelf()) << "the seed is back";
        EXPECT_FALSE(plant->growEnabled || plant->startFullGrown);
        for (engine::Component* o : std::initializer_list<engine::Component*>{seed, plant, variation})
            engine::Object::Destroy(&o->gameObject());
        world.Step();
    }
}

// The stage's checkpoint list is put together when the mode is made: first the stage's own
// entries, then those of the active variation. The tests compare names in order, because the
// position in the list matters and not just the content.
TEST_F(Bridge, TheActiveVariationAddsItsCheckpointsAfterTheStagesOwn) {
    struct Case {
        const char* what;
        bool listed;  // the stage lists its own checkpoint
        int active;   // -1: infinite play
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"listed, variation B", true, 1, {"Own", "Of B"}},
        {"not listed, variation B", false, 1, {"Of B"}},  // a scene that lists none has none
        {"not listed, variation A", false, 0, {"Of A"}},
        {"infinite play", true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* own = Place<CheckPointBehaviour>("Own", {0, 0});
        auto* mineA = Place<CheckPointBehaviour>("Of A", {5, 0});
        auto* mineB = Place<CheckPointBehaviour>("Of B", {10, 0});
        auto* a = Place<LevelGameModeVariation>("A", {0, 0});
        auto* b = Place<LevelGameModeVariation>("B", {0, 0});
        // Each variation's checkpoint sits under it, so it is off while its variation is.
        mineA->transform().SetParent(&a->transform());
        mineB->transform().SetParent(&b->transform());
        a->checkPoints.emplace_back(mineA);
        b->checkPoints.emplace_back(mineB);
        // Made directly and not with StartStage, which would add a variation of its own at index 0
        // and shift the indices used here.
        LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            m.variations = {engine::Ref<LevelGameModeVariation>(a), engine::Ref<LevelGameModeVariation>(b)};
            // Two variations have the indices 0 and 1, so 5 matches none of them and leaves the
            // stage in infinite play.
            m.DEBUG_activeVariationIndex = c.active < 0 ? 5 : c.active;
            if (c.listed) m.checkPoints.emplace_back(own);
        });
        std::vector<std::string> got;
        // An empty reference is written as "none", so a checkpoint lost on the way shows up in the
        // comparison instead of crashing it.
        for (const auto& r : mode->checkPoints) got.push_back(r ? r->gameObject().name() : "none");
        EXPECT_EQ(got, std::vector<std::string>(c.expected.begin(), c.expected.end()));
        // An own checkpoint that the stage does not list stays switched on; infinite play is the
        // one case that turns it off.
        EXPECT_EQ(own->gameObject().activeSelf(), c.active >= 0) << "infinite play switches checkpoints off";
        EndScene(mode);
        // The stage build lets go of the checkpoints' parents, so each goes on its own.
        for (engine::Component* o : std::initializer_list<engine::Component*>{own, mineA, mineB, a, b})
            engine::Object::Destroy(&o->gameObject());
        world.Step();
    }
}

// Each case plays two attempts. The first takes checkpoints in a given order and is ended, the
// second loads the slot and lets the stage spawn a real player, whose position shows which
// checkpoint was chosen.
TEST_F(Bridge, TheNextAttemptStartsAtTheLatestSavedCheckpointOfTheScene) {
    struct Case {
        const char* what;
        std::vector<const char*> taken;      // in the first attempt, in order
        std::vector<const char*> nextScene;  // the checkpoints the next attempt's scene holds
        engine::Vector2 spawn;
    };
    const std::map<std::string, engine::Vector2> at{{"C1", {-20, 6}}, {"C2", {20, 6}}};
    // What counts is the order of pick-up, not the order in the list: C2 then C1 starts at C1. If
    // the latest one no longer exists, the one taken before it is used, and with none taken the
    // player starts at (0, 10).
    const Case cases[] = {
        {"C1 then C2", {"C1", "C2"}, {"C1", "C2"}, at.at("C2")},
        {"C2 then C1", {"C2", "C1"}, {"C1", "C2"}, at.at("C1")},
        {"the latest is gone from the scene", {"C1", "C2"}, {"C1"}, at.at("C1")},
        {"none taken", {}, {"C1", "C2"}, {0, 10}},  // the default spawn point
    };
    const auto playerTemplate = engine::Assets::Load<engine::Template>("templates/Player.template.json");
    ASSERT_TRUE(playerTemplate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveState::Clear();
        SaveState::main()->hasCompletedTutorial = true;
        SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(IntHash(0x77)));
        GameMode::selection.levelStateIndex = 0;
        // Holds the objects of the current attempt for cleaning up; it is emptied between the
        // attempts, so that nothing is destroyed twice.
        std::vector<engine::SceneObject*> made;
        auto makeCheckPoints = [&](const std::vector<const char*>& names) {
            std::map<std::string, CheckPointBehaviour*> out;
            for (const char* n : names) {
                auto* cp = Place<CheckPointBehaviour>(n, at.at(n));
                cp->id = IntHash(std::string(n) == "C1" ? 0xC1 : 0xC2);
                made.push_back(&cp->gameObject());
                out[n] = cp;
            }
            return out;
        };
        // Each scene lists the checkpoints it holds.
        auto listing = [](const std::map<std::string, CheckPointBehaviour*>& cps) {
            // The map is copied into the function, so the result can outlive the map it was made
            // from. Going through the map lists the checkpoints by name, whatever order they are
            // taken in.
            return [cps](LevelGameMode& m) {
                for (const auto& [name, cp] : cps) m.checkPoints.emplace_back(cp);
            };
        };
        auto first = makeCheckPoints({"C1", "C2"});
        LevelGameMode* mode = StartStage(listing(first));
        PlayerBehaviour* p = AddPlayer();
        // Hits in the order of the case. With nothing to take, the loop does not run and the slot
        // stays without a checkpoint.
        for (const char* n : c.taken) first[n]->OnPlayerHit(p);
        // Ends the attempt directly, without running down the timer; the slot is written here and
        // read back by the Load below.
        mode->OnGameOver();
        EndScene(mode);
        // The posed player has to be gone before the second attempt, because the wait below ends
        // as soon as any player is registered as main.
        engine::Object::Destroy(&p->gameObject());
        for (engine::SceneObject* o : made) engine::Object::Destroy(o);
        made.clear();
        world.Step();
        SaveState::Load();

        auto next = makeCheckPoints(c.nextScene);
        LevelGameMode* again = StartStage([&](LevelGameMode& m) {
            listing(next)(m);
            m.playerTemplateOverride = playerTemplate;
        });
        // The stage brings in its player some time after the start. The wait gives up after 240
        // steps, and the check that follows then reports the missing player.
        for (int i = 0; i < 240 && !PlayerBehaviour::main; ++i) world.Step();
        ASSERT_TRUE(PlayerBehaviour::main);
        EXPECT_NEAR(PlayerBehaviour::main->position().x, c.spawn.x, 0.5f);
        EXPECT_NEAR(PlayerBehaviour::main->position().y, c.spawn.y, 0.5f);
        // A checkpoint taken in the first attempt is restored as picked up even if it is not the
        // starting point: after C1 and C2, both are.
        for (const auto& [name, cp] : next) {
            const bool saved = std::find_if(c.taken.begin(), c.taken.end(),
                                            [&](const char* t) { return name == t; }) != c.taken.end();
            EXPECT_EQ(cp->isPickedUp(), saved) << name;
        }
        EndScene(again);
        engine::Object::Destroy(&PlayerBehaviour::main->gameObject());
        for (engine::SceneObject* o : made) engine::Object::Destroy(o);
        world.Step();
    }
}

// Leaves a scene and comes back to it within the same attempt. No checkpoint is touched, so the
// opened seed comes from the bridge and not from the save slot.
TEST_F(Bridge, BackInASceneThroughTheBridgeItsOpenedSeedsStayOpenAndCountOnce) {
    auto makeScene = [&] {
        auto* a = Place<Tamsel::SeedBehaviour>("A", {-6, -20});
        a->id = IntHash(0xA);
        auto* b = Place<Tamsel::SeedBehaviour>("B", {6, -20});
        b->id = IntHash(0xB);
        auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
        gate->target.scenePath = "NoSuchScene";
        return std::make_tuple(a, b, gate);
    };
    auto [a, b, gate] = makeScene();
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(gate); });
    mode->OnActivateSeed(a);
    ASSERT_EQ(mode->seedCollected(), 1);
    AddPlayer({20, 0});
    // Stored without a catch: the bridge needs the mode and a listed teleporter, not a player who
    // was actually held.
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*mode, gate));
    EndScene(mode);
    for (engine::Component* o :
         std::initializer_list<engine::Component*>{a, b, gate, PlayerBehaviour::main.get()})
        engine::Object::Destroy(&o->gameObject());
    world.Step();

    auto [a2, b2, gate2] = makeScene();
    LevelGameMode* back = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(gate2); });
    EXPECT_TRUE(a2->activated) << "opened on the first visit";
    EXPECT_FALSE(b2->activated);
    // The carried record already counts A. Opening A again while the scene is restored must not
    // raise the tally to 2.
    EXPECT_EQ(back->seedCollected(), 1) << "not counted again";
    back->OnActivateSeed(b2);
    EXPECT_EQ(back->seedCollected(), 2);
}

// Follows two kinds of record through three stages in a row: objects the player touched, and the
// states of guide spawners. A save hands the next attempt a copy of a guide's state, while the
// bridge hands on the very same object.
TEST_F(Bridge, TouchedObjectsAndGuideStatesReachTheSlotAsTheCheckpointsSecuredThem) {
    SaveState::Clear();
    SaveState::main()->hasCompletedTutorial = true;
    SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(IntHash(0x77)));
    GameMode::selection.levelStateIndex = 0;
    auto marker = [](const char* name, int id) {
        auto* m = Place<Tamsel::ObjectSavePlayerAttach>(name, {0, 0});
        m->id = IntHash(id);
        return m;
    };
    auto* before = marker("Touched before", 0x51);
    auto* after = marker("Touched after", 0x52);
    auto* c = Place<CheckPointBehaviour>("C", {0, 6});
    c->id = IntHash(0xC);
    auto* spawner = Place<Tamsel::GuideNimbitSpawner>("Guide", {5, 5});
    spawner->id = IntHash(0x61);
    LevelGameMode* mode = StartStage();
    ASSERT_EQ(mode->currentGuideNimbitStates().size(), 1u) << "the spawner gave its state at its start";
    // Shares the record that the mode holds, so the character set through it two lines below is
    // what gets saved.
    const std::shared_ptr<Tamsel::GuideNimbitState> state = mode->currentGuideNimbitStates()[0];
    EXPECT_EQ(state->spawnerId, IntHash(0x61));
    state->characterId = 2;
    PlayerBehaviour* p = AddPlayer({0, 6});
    mode->OnSavePlayerAttachObject(before);
    // A repeated touch of the same object must leave a single entry in the slot.
    mode->OnSavePlayerAttachObject(before);  // once
    c->OnPlayerHit(p);
    // This touch comes after the checkpoint, so it is not secured and must be missing from the
    // slot.
    mode->OnSavePlayerAttachObject(after);
    mode->OnGameOver();

    SaveState::Load();
    Tamsel::LevelState& slot = *SaveState::main()->levelStates.at(0);
    EXPECT_EQ(*slot.GetPlayerAttachedObjectStates(0), std::vector<IntHash>{IntHash(0x51)}) << "secured only";
    const auto& guides = slot.GetGuideNimbitStates(0);
    // The list and its entry are both checked for null before the lines below read through them.
    ASSERT_TRUE(guides && guides->size() == 1 && (*guides)[0]);
    EXPECT_EQ((*guides)[0]->spawnerId, IntHash(0x61));
    EXPECT_EQ((*guides)[0]->characterId, 2);

    // The next attempt: the spawner gets a copy of the saved state and draws its own character.
    EndScene(mode);
    // The spawner is not in this list because it removes itself once it has handed over its state.
    for (engine::Component* o : std::initializer_list<engine::Component*>{before, after, c, p})
        engine::Object::Destroy(&o->gameObject());
    world.Step();
    auto* again = Place<Tamsel::GuideNimbitSpawner>("Guide", {5, 5});
    again->id = IntHash(0x61);
    auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
    gate->target.scenePath = "NoSuchScene";
    // Made without StartStage, so the spawner can be looked at before the first step, while it
    // still exists.
    LevelGameMode* next = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
        m.variations.emplace_back(Place<LevelGameModeVariation>("Variation", {0, 0}));
        m.sceneTeleporters.emplace_back(gate);
    });
    ASSERT_TRUE(again->state);
    EXPECT_EQ(again->state->characterId, 2);
    // From a save, the character number is known but not binding; after the bridge the same flag
    // is true, and the spawner keeps its character.
    EXPECT_FALSE(again->useStateCharacter);
    world.Step();
    ASSERT_EQ(next->currentGuideNimbitStates().size(), 1u);
    const std::shared_ptr<Tamsel::GuideNimbitState> carried = next->currentGuideNimbitStates()[0];

    // Across the bridge the same record comes back, listed once.
    AddPlayer({20, 0});
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*next, gate));
    EndScene(next);
    engine::Object::Destroy(&gate->gameObject());
    engine::Object::Destroy(&PlayerBehaviour::main->gameObject());
    world.Step();
    auto* third = Place<Tamsel::GuideNimbitSpawner>("Guide", {5, 5});
    third->id = IntHash(0x61);
    // Read before the first step: at its start the spawner hands its state on and goes.
    LevelGameMode* arrived = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
        m.variations.emplace_back(Place<LevelGameModeVariation>("Variation", {0, 0}));
    });
    // Shared pointers compare by address, so this demands the same record and not an equal copy.
    EXPECT_EQ(third->state, carried);
    EXPECT_TRUE(third->useStateCharacter);
    world.Step();
    ASSERT_EQ(arrived->currentGuideNimbitStates().size(), 1u);
    EXPECT_EQ(arrived->currentGuideNimbitStates()[0], carried);
}

// Uses the real templates, a camera and the physics instead of calling the hit handler, so the
// whole way is covered: the sprites are seen, the collider comes on, and the flying player runs
// into it.
TEST_F(Bridge, ASceneTeleporterSeenByTheCameraCatchesAFlyingPlayerCrossingItsCircle) {
    const auto gateTemplate =
        engine::Assets::Load<engine::Template>("templates/SceneTeleporter.template.json");
    const auto playerTemplate = engine::Assets::Load<engine::Template>("templates/Player.template.json");
    ASSERT_TRUE(gateTemplate && playerTemplate);
    engine::SceneObject* gateObject =
        engine::Instantiate(*gateTemplate, engine::Vector3{12, 66, 0}, engine::Quaternion::identity());
    auto* gate = gateObject->GetComponent<SceneTeleporterBehaviour>();
    gate->target.scenePath = "NoSuchScene";
    engine::SceneObject* cam = engine::SceneObject::Create("Camera");
    // At x 100 and with a half height of 10, the view is far from the gate at (12, 66), so the
    // gate starts unseen.
    cam->transform().SetPosition({100, 0, -10});  // the stage's cameras look elsewhere too
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        m.sceneTeleporters.emplace_back(gate);
        m.playerTemplateOverride = playerTemplate;
    });
    world.StepSeconds(1.0);
    ASSERT_TRUE(gate->isFullGrown());
    EXPECT_FLOAT_EQ(gate->collisionRadius, 0.6f * 3.0f) << "the template's radius at its scale";
    EXPECT_FALSE(gate->colliderEnabled()) << "out of view";
    // Its sprites sit on child objects; their being seen reaches the portal.
    cam->transform().SetPosition({12, 66, -10});
    // The camera now stands over the gate. The collider may come on only through the renderers of
    // the child objects, since the test does not report visibility itself.
    world.Step(2);
    ASSERT_TRUE(gate->colliderEnabled());

    for (int i = 0; i < 300 && !PlayerBehaviour::main; ++i) world.Step();
    PlayerBehaviour* p = PlayerBehaviour::main.get();
    ASSERT_TRUE(p);
    // Gives the freshly spawned player time to get through its start before it is moved by hand.
    world.StepSeconds(1.5);
    // Passing beside the centre, inside the drawn ring.
    p->SetPosition({6, 65.2f});
    // The path runs at y 65.2, which is 0.8 below the centre and well within the radius of 1.8. At
    // 30 units a second, the 6 units to the gate take 0.2 s.
    p->SetVelocity({30, 0});
    p->DEBUG_SetState(PlayerState::Flying);
    // Stops at the catch or after 40 steps. In the second case the stasis object below is not the
    // gate and the test fails.
    for (int i = 0; i < 40 && p->state() != PlayerState::Stasis; ++i) world.Step();
    EXPECT_EQ(p->stasisObject(), gate);
    EXPECT_TRUE(mode->levelTimerPaused);
}

TEST_F(Bridge, TheNextSceneStartsAtTheSameIndexWithTheCarriedLaunchAndTheBonusAddedAgain) {
    // Three filled ability slots: 30 s more at every scene start.
    auto ability = std::make_shared<Tamsel::Ability>();
    ability->id = IntHash(0x31);
    ability->requirement = 1;
    registry->gameSettings->abilities = std::vector<std::shared_ptr<Tamsel::Ability>>{ability};
    SaveState::Clear();
    // Three fragments of an ability that requires one, and the same ability in all three slots:
    // each slot counts as filled.
    SaveState::main()->inventory.SetAbilityFragments(ability->id, 3);
    for (size_t i = 0; i < 3; ++i) GameMode::selection.m_abilities[i] = ability->id;
    const auto playerTemplate = engine::Assets::Load<engine::Template>("templates/Player.template.json");
    ASSERT_TRUE(playerTemplate);

    auto* other = Place<SceneTeleporterBehaviour>("Other", {-40, 0});
    auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        // The gate stands second on purpose. With index 1, a bridge that always took the first
        // teleporter would arrive at the wrong place.
        m.sceneTeleporters = {engine::Ref<SceneTeleporterBehaviour>(other),
                              engine::Ref<SceneTeleporterBehaviour>(gate)};
        m.playerTemplateOverride = playerTemplate;
    });
    // 30 of these 210 s are the ability bonus, so the stage itself gives 180.
    ASSERT_FLOAT_EQ(mode->levelTimer(), 210.0f);
    for (int i = 0; i < 240 && !PlayerBehaviour::main; ++i) world.Step();
    PlayerBehaviour* p = PlayerBehaviour::main.get();
    ASSERT_TRUE(p);
    mode->SetLevelTimer(100.0f);
    p->ApplyDirection(Tamsel::Direction::Right);  // its facing is drawn by its look
    // Set by hand because no hit takes place. It is the speed with which the player entered, and
    // it must come back as the launch force at the arrival.
    gate->playerHitVelocity = {12, -5};
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*mode, gate));
    // 100 on the timer less the 30 s bonus. The next scene starts from 70 and adds its own 30,
    // which gives 100 again, so the bonus is neither lost nor doubled.
    EXPECT_FLOAT_EQ(LevelGameMode::bridgeState.levelTimer(), 70.0f);
    EndScene(mode);
    for (engine::Component* o : std::initializer_list<engine::Component*>{other, gate, p})
        engine::Object::Destroy(&o->gameObject());
    world.Step();

    auto* first = Place<SceneTeleporterBehaviour>("First", {-30, 30});
    auto* arrival = Place<SceneTeleporterBehaviour>("Arrival", {25, 35});
    LevelGameMode* next = StartStage([&](LevelGameMode& m) {
        m.sceneTeleporters = {engine::Ref<SceneTeleporterBehaviour>(first),
                              engine::Ref<SceneTeleporterBehaviour>(arrival)};
        m.playerTemplateOverride = playerTemplate;
    });
    EXPECT_FLOAT_EQ(next->levelTimer(), 100.0f) << "70 carried and the 30 s bonus again";
    EXPECT_EQ(LevelGameMode::bridgeState.restoreSceneTeleporter(), arrival) << "the same index";
    for (int i = 0; i < 240 && !PlayerBehaviour::main; ++i) world.Step();
    PlayerBehaviour* arrived = PlayerBehaviour::main.get();
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(arrived->position().x, 25.0f, 0.5f);
    EXPECT_NEAR(arrived->position().y, 35.0f, 0.5f);
    EXPECT_EQ(arrived->direction(), Tamsel::Direction::Right);
    EXPECT_EQ(arrived->state(), PlayerState::Stasis);
    EXPECT_FLOAT_EQ(arrived->stasisEndLaunchForce.x, 12.0f);
    EXPECT_FLOAT_EQ(arrived->stasisEndLaunchForce.y, -5.0f);
    // Held off in two ways: the player may not enter the teleporter it came out of, and that
    // teleporter's collider is forced off.
    EXPECT_FALSE(arrived->CanEnterSceneTeleporter(arrival)) << "it arrived through this one";
    EXPECT_TRUE(arrival->forceColliderDisabled);
    // The selected abilities are static, and their 30 s would otherwise be added to the timers of
    // later tests.
    GameMode::selection.ClearAbilities();
}

TEST_F(Bridge, TheNextScenePlaysOnInTheCarriedVariationAndSpurt) {
    // Appends a second variation behind the one StartStage makes, so both stages have a valid
    // index 1.
    const auto twoVariations = [](LevelGameMode& m) {
        m.variations.emplace_back(
            engine::SceneObject::Create("Second")->AddComponent<LevelGameModeVariation>());
    };
    auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        twoVariations(m);
        m.DEBUG_activeVariationIndex = 1;
        m.sceneTeleporters = {engine::Ref<SceneTeleporterBehaviour>(gate)};
    });
    ASSERT_EQ(mode->activeVariationIndex, 1);
    // Carried as a flag of its own because the remaining time does not tell: after a bonus, the
    // timer can be high again although the spurt has already been.
    mode->spurtStarted = true;  // a spurt began, then a bonus lifted the timer above 60 s
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*mode, gate));
    EndScene(mode);
    engine::Object::Destroy(&gate->gameObject());
    world.Step();

    // Asks for the first variation, against the carried second one. The request loses, yet it is
    // used up and back at -1, so it cannot surface at a later start.
    GameMode::forceActiveVariationIndex = 0;
    LevelGameMode* next = StartStage(twoVariations);
    EXPECT_EQ(next->activeVariationIndex, 1) << "the carried variation wins over a forced one";
    EXPECT_EQ(GameMode::forceActiveVariationIndex, -1);
    EXPECT_TRUE(next->spurtStarted) << "no second spurt in the next scene";
}

TEST_F(Bridge, ATimeoutAfterATeleportWritesTheCarriedCheckpointsButNotTheEarlierScenesTouches) {
    SaveState::Clear();
    SaveState::main()->hasCompletedTutorial = true;
    SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(IntHash(0x77)));
    GameMode::selection.levelStateIndex = 0;
    auto* touched = Place<Tamsel::ObjectSavePlayerAttach>("Touched", {0, 0});
    touched->id = IntHash(0x51);
    auto* c = Place<CheckPointBehaviour>("C", {0, 6});
    c->id = IntHash(0xC);
    auto* seed = Place<Tamsel::SeedBehaviour>("S", {-6, -20});
    seed->id = IntHash(0x5);
    auto* gate = Place<SceneTeleporterBehaviour>("Gate", {20, 0});
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.sceneTeleporters.emplace_back(gate); });
    PlayerBehaviour* p = AddPlayer({0, 6});
    mode->OnActivateSeed(seed);
    mode->OnSavePlayerAttachObject(touched);
    // The checkpoint comes last, so it secures both the opened seed and the touched object in the
    // first scene.
    c->OnPlayerHit(p);
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*mode, gate));
    EndScene(mode);
    for (engine::Component* o : std::initializer_list<engine::Component*>{touched, c, seed, gate, p})
        engine::Object::Destroy(&o->gameObject());
    world.Step();

    // This stage lists no teleporter and no checkpoint. What the slot receives at its end can
    // therefore come from the bridge alone.
    LevelGameMode* next = StartStage();
    // Also carried: without it the second stage would count as one in which no checkpoint was
    // reached, although the first one had secured progress.
    EXPECT_TRUE(next->collectedCheckPoint);
    EXPECT_TRUE(next->playerFinalAttachedIDs.empty()) << "not carried";
    next->OnGameOver();
    SaveState::Load();
    Tamsel::LevelState& slot = *SaveState::main()->levelStates.at(0);
    EXPECT_EQ(*slot.GetCheckpointStates(0), std::vector<IntHash>{IntHash(0xC)});
    EXPECT_EQ(*slot.GetSeedStates(0), std::vector<IntHash>{IntHash(0x5)}) << "the seed map crosses";
    const auto& attached = slot.GetPlayerAttachedObjectStates(0);
    // Either no record or an empty one is accepted, as both mean that the touch was not written.
    EXPECT_TRUE(!attached || attached->empty()) << "secured in the scene left, so not written";
    EXPECT_EQ(slot.lastCheckpointSceneIndex, 0);
}

// Two hidden objects of different types must grow in step, and the checkpoint's collider must come
// on exactly when it is fully grown. A third one, picked up before it could grow, has to stay
// closed.
TEST_F(Bridge, AHiddenSpectraAndCheckPointGrowAfterTheirDelayButAPickedUpCheckPointStaysShut) {
    world.clock().SetStep(0.02);  // one physics step a frame
    // 12.5 a second: a quarter per step, after two steps of delay.
    const auto hidden = [](auto* o) {
        // The numbers give a known length: 12.5 x 0.02 = 0.25 per step makes four steps of growth,
        // and a delay of 0.03 s takes two steps of 0.02 s, so about six steps in all.
        o->startFullGrown = false;
        o->growSpeed = 12.5f;
        o->growDelay = 0.03f;
        return o;
    };
    auto* spectra = hidden(Place<Tamsel::SpectraBehaviour>("Spectra", {-10, 0}));
    auto* checkPoint = hidden(Place<CheckPointBehaviour>("Check", {0, 0}));
    auto* taken = hidden(Place<CheckPointBehaviour>("Taken", {10, 0}));
    StartStage([&](LevelGameMode& m) { m.checkPoints = {checkPoint, taken}; });
    // Being seen is reported to all objects by hand, so no camera has to be placed for their
    // colliders to come on.
    for (auto* o : engine::World::Get().FindObjectsOfType<Tamsel::ObjectBehaviour>()) o->OnBecameVisible();
    taken->SetPickedUp();
    EXPECT_EQ(spectra->growProgress, 0.0f);
    int steps = 0;
    // The limit of 20 steps ends the loop if nothing ever grows; the checks after it then fail
    // instead of the test hanging.
    while (!spectra->isFullGrown() && steps < 20) {
        world.Step();
        ++steps;
        EXPECT_EQ(checkPoint->growProgress, spectra->growProgress) << "one growth for both";
        EXPECT_EQ(checkPoint->colliderEnabled(), spectra->isFullGrown()) << steps;
    }
    EXPECT_TRUE(spectra->isFullGrown());
    EXPECT_TRUE(checkPoint->isFullGrown());
    EXPECT_EQ(spectra->growProgress, 1.0f);
    // Growth alone would be done in four steps, so five or more show that the delay was kept; up
    // to seven allows for one step of rounding.
    EXPECT_GE(steps, 5) << "the delay held the growth back";
    EXPECT_LE(steps, 7);
    EXPECT_FALSE(taken->colliderEnabled()) << "a picked-up checkpoint does not grow its collider back";
    EXPECT_FALSE(taken->isFullGrown());
}

}  // namespace
