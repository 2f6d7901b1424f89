// Guide creatures: the spot's roll and character pick, the balloon, the tap, the speech and
// its reward, and the spot's record across visits.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "SpineFixture.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/GuideNimbitState.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/LocalizationDictionary.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "player/PlayerBehaviour.h"
#include "player/SpringObject.h"
#include "presentation/SpriteCollection.h"
#include "ui/ShowTipsText.h"
#include "ui/TipsTextMenu.h"
#include "world/CrystalPatternSpawner.h"
#include "world/GuideNimbitSpawner.h"
#include "world/GuideNimbitTrigger.h"
#include "world/SceneTeleporterBehaviour.h"

using engine::Input;
using engine::Vector2;
using spine_test::SpineTest;
using Tamsel::Character;
using Tamsel::GameMode;
using Tamsel::GuideNimbitSpawner;
using Tamsel::GuideNimbitState;
using Tamsel::GuideNimbitTrigger;
using Tamsel::IntHash;
using Tamsel::LevelGameMode;
using Tamsel::PlayerBehaviour;
using Tamsel::SaveState;

namespace {

using StatePtr = std::shared_ptr<GuideNimbitState>;

// Scene-level fixture. A test adds its spawners first and then calls StartStage, because the spots
// are filled during the single step taken there; a spawner added later would miss the hand-over of
// states. Creatures are afterwards looked up by type, so any left over from an earlier stage would
// be counted too.
class GuideTest : public SpineTest {
protected:
    GuideTest() {
        LevelGameMode::bridgeState.Clear();
        // A fixed seed repeats the same draws on every run. The expectations still accept either
        // candidate where a character is drawn, so they don't depend on the sequence.
        engine::Random::InitState(7);
        creatureTemplate = engine::Assets::Load<engine::Template>("templates/GuideNimbit.template.json");
        speechTemplate =
            engine::Assets::Load<engine::Template>("templates/ui/tips/GuideSpeechVesk.template.json");
        // The selected character (index 0) and three others, one of which has nothing to say.
        for (const char* name : {"Selected", "Ash", "Mute", "Fern"}) {
            // Only slot 3 gets a sprite of its own. The other slots stay holes, which lets the
            // dressing test tell a replaced sprite from one kept from the template.
            auto c = std::make_shared<Character>();
            c->SetName(name);
            if (std::string(name) != "Mute") c->speechTips = {speechTemplate};
            c->sprites[3] = std::make_shared<engine::Sprite>();
            characters.push_back(c);
        }
        // The settings list and the fixture's list hold pointers to the same Character objects, so
        // tests can compare candidates by pointer and a change made through the registry is seen
        // in both.
        registry->gameSettings->characters = characters;
        registry->localizationDictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
            "localization/LocalizationDictionary.asset.json");
    }
    // These are statics that outlive the scene. Without the reset, a carried record, a selected
    // level, the pointer-over-UI hook or an open tip count would leak into the next test.
    ~GuideTest() override {
        LevelGameMode::bridgeState.Clear();
        GameMode::selection.levelStateIndex = -1;
        Input::SetPointerOverUITest(nullptr);
        Tamsel::ShowTipsText::tipsCount = 0;
    }

    // The default noSpawn of 0 makes a first visit fill the spot whenever a candidate is left, so
    // tests that aren't about the roll get their creature without depending on luck.
    GuideNimbitSpawner* AddSpawner(IntHash id, Vector2 at = {0, 0}, float noSpawn = 0.0f) {
        engine::SceneObject* o = engine::SceneObject::Create("Guide Spot");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* s = o->AddComponent<GuideNimbitSpawner>();
        s->id = id;
        s->triggerTemplate = creatureTemplate;
        s->probabilityNoSpawn = noSpawn;
        return s;
    }
    // A timed stage; `beforeStart` runs after the spawners were handed their states and before
    // their scene start.
    LevelGameMode* StartStage(const std::function<void()>& beforeStart = {}) {
        // Loads only when no save exists yet, so a test that has prepared its own SaveState
        // beforehand keeps it.
        if (!SaveState::main()) SaveState::Load();
        auto* variation =
            engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        LevelGameMode* mode = CreateMode<LevelGameMode>(
            "Mode", [&](LevelGameMode& m) { m.variations.emplace_back(variation); });
        // The window for posing a spot: the mode exists and has its candidates, while the spawners
        // act only in the step that follows. State set on a spawner here replaces what the mode
        // gave it.
        if (beforeStart) beforeStart();
        world.Step();
        return mode;
    }
    static std::vector<GuideNimbitTrigger*> Creatures() {
        return engine::FindObjectsOfType<GuideNimbitTrigger>();
    }
    // The behaviour is disabled and the body kinematic, so neither its own update nor gravity
    // moves the player; it stays where the test puts it. Tests later reach this player through
    // PlayerBehaviour::main.
    static PlayerBehaviour* AddPlayer(Vector2 at) {
        engine::SceneObject* o = engine::SceneObject::Create("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* p = o->AddComponent<PlayerBehaviour>();
        p->SetEnabled(false);  // posed by the test
        if (auto* body = o->GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return p;
    }
    // Clears both static mains by hand, so the next stage in the same test can't pick up the mode
    // that is going away. Callers step the world afterwards to let the destruction finish.
    static void EndScene(LevelGameMode* mode) {
        engine::Object::Destroy(&mode->gameObject());
        LevelGameMode::main = {};
        Tamsel::PlayableGameMode::main = {};
    }
    static StatePtr State(IntHash id, int character, bool collected = false) {
        auto s = std::make_shared<GuideNimbitState>();
        s->spawnerId = id;
        s->characterId = character;
        s->isCollected = collected;
        return s;
    }
    // Pointer input is given in screen coordinates, so a world point has to go through the main
    // camera; a camera must exist before this is called.
    static Vector2 Screen(Vector2 w) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // Press and release each get a step of their own, so the press is seen as held for one whole
    // step instead of being cancelled within the same one.
    void Tap(Vector2 worldPoint) {
        Input::PointerDown(0, Screen(worldPoint));
        world.Step();
        Input::PointerUp(0, Screen(worldPoint));
        world.Step();
    }
    // One creature with the player inside its sector long enough for the balloon.
    GuideNimbitTrigger* CreatureWithBalloon(LevelGameMode*& mode) {
        // Enters the trigger by a direct call instead of relying on collider contact, then waits
        // 1.1 s, just over the one second the balloon needs. Returns null when there isn't exactly
        // one creature or the balloon didn't show, so callers must assert the result. `mode` is
        // set in either case.
        AddSpawner(IntHash(0x51), {0, 0});
        mode = StartStage();
        auto creatures = Creatures();
        if (creatures.size() != 1) return nullptr;
        GuideNimbitTrigger* g = creatures[0];
        PlayerBehaviour* p = AddPlayer({3.5f, 0.0f});
        world.Step();
        g->OnPlayerEnter(p);
        world.StepSeconds(1.1);
        return g->balloonShown() ? g : nullptr;
    }

    std::shared_ptr<engine::Template> creatureTemplate;
    std::shared_ptr<engine::Template> speechTemplate;
    // The order matters, because tests store these positions as character indices: 0 is the
    // selected one, 1 and 3 can be drawn, 2 has no speech, and 4 or more lies outside the list.
    std::vector<std::shared_ptr<Character>> characters;
};

// --------------------------------------------------------------------------------------------
// The spot's roll and pick

TEST_F(GuideTest, TheSelectedCharacterAndThoseWithoutSpeechAreNeverCandidates) {
    // No spot is added here, so nothing has been drawn and the candidate list is still complete
    // when it is read.
    LevelGameMode* mode = StartStage();
    const auto& c = mode->candidateGuideCharacters();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], characters[1]);
    EXPECT_EQ(c[1], characters[3]) << "in the tuning's order, without the mute one";
}

// One visit to one spot: the record it is handed, the chance of staying empty, and what must be
// left afterwards. When hasState is false the spawner's state is set to null, which stands for a
// first visit.
struct SpawnCase {
    const char* name;
    float noSpawn;
    bool hasState;
    int stateCharacter;  // the state's stored character index
    bool collected;
    // Decides what a stored character means. When true the creature takes exactly that character;
    // when false the index only says that the spot was occupied, and a new character is drawn.
    bool useStateCharacter;
    bool removeCandidates;  // the stage has no candidate left
    bool creature;          // a creature shows up
    int characterAfter;     // the state's character index afterwards (-2: a newly drawn one)
};

TEST_F(GuideTest, TheSpotSpawnsByItsStateAndRoll) {
    // EmptySpotStaysEmpty uses a noSpawn of 0, so a fresh roll would have filled the spot: the
    // stored -1 wins over the roll. NewVisitDrawsAnew stores 2, which is never a candidate, so
    // ending with 1 or 3 proves that a new draw took place.
    const SpawnCase cases[] = {
        {"FirstVisitNeverEmpty", 0.0f, false, -1, false, false, false, true, -2},
        {"FirstVisitAlwaysEmpty", 1.0f, false, -1, false, false, false, false, -1},
        {"EmptySpotStaysEmpty", 0.0f, true, -1, false, false, false, false, -1},
        {"CollectedNeverComesBack", 0.0f, true, 1, true, false, false, false, 1},
        {"CarriedKeepsItsCharacter", 0.0f, true, 3, false, true, false, true, 3},
        {"NewVisitDrawsAnew", 0.0f, true, 2, false, false, false, true, -2},
        {"NewVisitWithoutCandidateKeepsTheState", 0.0f, true, 3, false, false, true, false, 3},
        {"FirstVisitWithoutCandidate", 0.0f, false, -1, false, false, true, false, -1},
        {"StoredIndexOutsideTheList", 0.0f, true, 9, false, true, false, false, 9},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning logged by one case can't satisfy or break the
        // check of another.
        engine::LogCapture log;
        GuideNimbitSpawner* spawner = AddSpawner(IntHash(0x41), {2, 3}, c.noSpawn);
        StatePtr given = c.hasState ? State(IntHash(0x41), c.stateCharacter, c.collected) : nullptr;
        // `mode` is still being initialised while this callback runs, so the callback reaches the
        // stage through LevelGameMode::main.
        LevelGameMode* mode = StartStage([&] {
            spawner->state = given;
            spawner->useStateCharacter = c.useStateCharacter;
            if (c.removeCandidates) LevelGameMode::main->candidateGuideCharacters().clear();
        });
        const auto creatures = Creatures();
        ASSERT_EQ(creatures.size(), c.creature ? 1u : 0u);
        ASSERT_EQ(mode->currentGuideNimbitStates().size(), 1u) << "every spot is recorded";
        const StatePtr state = mode->currentGuideNimbitStates()[0];
        EXPECT_EQ(state->spawnerId, IntHash(0x41));
        // Compares pointers, not contents. Later changes such as isCollected must land in the very
        // record that was handed over, and a copy with equal values would lose them.
        if (given) {
            EXPECT_EQ(state, given) << "the record handed over is the one kept";
        }
        // -2 stands for either drawable character. For the other cases the index must match
        // exactly, including 9, which is kept as stored even though it yields no creature.
        if (c.characterAfter == -2) {
            EXPECT_TRUE(state->characterId == 1 || state->characterId == 3) << state->characterId;
        } else {
            EXPECT_EQ(state->characterId, c.characterAfter);
        }
        if (c.creature) {
            GuideNimbitTrigger* g = creatures[0];
            EXPECT_EQ(g->state, state);
            EXPECT_EQ(g->sourceCharacter, state->character());
            EXPECT_NEAR(g->position().x, 2.0f, 1e-4f);
            EXPECT_NEAR(g->position().y, 3.0f, 1e-4f);
        }
        // The warning must appear for the out-of-range index and must not appear for any other
        // case; the equality checks both directions.
        EXPECT_EQ(c.characterAfter == 9, log.Contains("outside the 4 characters", engine::LogLevel::Warning));
        EXPECT_TRUE(engine::FindObjectsOfType<GuideNimbitSpawner>().empty()) << "the spot goes in every case";
        // Creatures are separate objects from the spot and outlive it, so they are destroyed here;
        // otherwise the next case would find them in its count.
        for (GuideNimbitTrigger* g : creatures) engine::Object::Destroy(&g->gameObject());
        EndScene(mode);
        world.Step();
    }
}

TEST_F(GuideTest, TwoSpotsNeverShareACharacterAndTheSecondStaysEmptyWithOneCandidate) {
    // Done before StartStage, so the mode gathers its candidates without this character. Index 1
    // is then the only one left: the first spot takes it, and the second is recorded with -1.
    registry->gameSettings->characters->at(3)->speechTips.clear();  // one candidate left
    AddSpawner(IntHash(0x1), {0, 0});
    AddSpawner(IntHash(0x2), {10, 0});
    LevelGameMode* mode = StartStage();
    ASSERT_EQ(Creatures().size(), 1u);
    const auto& states = mode->currentGuideNimbitStates();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->characterId, 1);
    EXPECT_EQ(states[1]->characterId, -1);
    EXPECT_FALSE(states[1]->hasCharacter());
}

TEST_F(GuideTest, WithoutATimedStageTheSpotsGoAndNothingIsRecorded) {
    AddSpawner(IntHash(0x1), {0, 0});
    // The spot has a noSpawn of 0 and speakers are configured, so on a timed stage it would be
    // filled. The missing creature is therefore due to the kind of mode and not to the roll.
    CreateMode<Tamsel::PlayableGameMode>("Tutorial-like Mode");
    world.Step(2);
    EXPECT_TRUE(engine::FindObjectsOfType<GuideNimbitSpawner>().empty());
    EXPECT_TRUE(Creatures().empty());
}

// --------------------------------------------------------------------------------------------
// Dressing and facing

TEST_F(GuideTest, TheCreatureWearsTheCharacterWhereItHasSpritesAndFlipsWithoutTurningItsSector) {
    GuideNimbitSpawner* s = AddSpawner(IntHash(0x1), {0, 0});
    // Flip and sector are set on the spawner before the stage starts, since the creature receives
    // them when it is spawned.
    s->isFlip = true;
    s->balloonDetectAngleBase = 0.0f;
    s->balloonDetectAngleRange = 90.0f;
    StartStage();
    ASSERT_EQ(Creatures().size(), 1u);
    GuideNimbitTrigger* g = Creatures()[0];
    Tamsel::SpriteCollection* body = g->visualSprite.get();
    ASSERT_TRUE(body && body->sprites.size() == 11u);
    const Character& c = *g->sourceCharacter;
    const auto shipped = engine::Assets::Load<engine::Sprite>("sprites/creature/tamsel/body.sprite.json");
    for (int i = 0; i < 11; ++i) {
        const engine::SpriteRenderer* r = body->sprites[static_cast<size_t>(i)].get();
        ASSERT_NE(r, nullptr);
        if (i == 3)
            EXPECT_EQ(r->sprite(), c.sprites[3]);
        else
            EXPECT_NE(r->sprite(), nullptr) << "a hole in the character keeps the template's sprite " << i;
    }
    // A non-null sprite alone could be a wrong one, so slot 0 is compared with the shipped asset
    // itself. The pointer comparison relies on Load returning the same object for the same path.
    EXPECT_EQ(body->sprites[0]->sprite(), shipped);
    EXPECT_LT(body->transform().localScale().x, 0.0f) << "mirrored";
    ASSERT_TRUE(g->mandibleLeft && !g->mandibleLeft->segments.empty());
    // Mirroring takes more than the negative scale on the body: the mandible chain's rest angles
    // and its local position must change sign as well to end up on the face's side.
    EXPECT_LT(g->mandibleLeft->segments[0]->thetaRest, 0.0f) << "the chain's rest angles flipped";
    EXPECT_LT(g->mandibleLeft->transform().localPosition().x, 0.0f) << "on the face's side";
    // The sector still starts at +x and runs counter-clockwise.
    EXPECT_TRUE(g->IsInsideDetectSector({1, 1}));
    // With base 0 and range 90, (1, 1) lies at 45 degrees and is inside, while (-1, 1) lies at 135
    // and is outside. A sector mirrored along with the body would give the opposite answers.
    EXPECT_FALSE(g->IsInsideDetectSector({-1, 1}));
}

struct SectorCase {
    float rotation, base, range;
    Vector2 offset;
    bool inside;
};

// InsideSector is static and works from its arguments alone, so this test needs no fixture, scene
// or creature.
TEST(GuideSector, MeasuresCounterClockwiseFromTheCreaturesTurnedBase) {
    const SectorCase cases[] = {
        {0, 0, 360, {-1, -1}, true},  // the default sees every direction
        {0, 0, 90, {1, 1}, true},     // up-right of +x
        {0, 0, 90, {1, -1}, false},   // clockwise of the base
        {0, 0, 90, {-1, 1}, false},   // past the range
        {0, 90, 90, {-1, 1}, true},   // base turned to +y
        {0, 90, 90, {1, 1}, false},
        {90, 0, 90, {-1, 1}, true},  // the creature's turn adds to the base
        {180, 0, 45, {-1, -0.5f}, true},
        {0, 0, 0, {1, 0}, true},  // a zero range still holds its own direction
        {0, 0, 0, {1, 0.1f}, false},
    };
    for (const SectorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rot " << c.rotation << " base " << c.base << " range " << c.range
                                        << " at " << c.offset.x << "," << c.offset.y);
        EXPECT_EQ(GuideNimbitTrigger::InsideSector(c.offset, c.rotation, c.base, c.range), c.inside);
    }
}

// --------------------------------------------------------------------------------------------
// The balloon

TEST_F(GuideTest, TheBalloonShowsAfterASecondInsideTheSectorAndRestartsItsCountOutside) {
    GuideNimbitSpawner* s = AddSpawner(IntHash(0x1), {0, 0});
    s->balloonDetectAngleRange = 90.0f;
    StartStage();
    ASSERT_EQ(Creatures().size(), 1u);
    GuideNimbitTrigger* g = Creatures()[0];
    PlayerBehaviour* p = AddPlayer({2, 2});
    world.Step();
    EXPECT_FALSE(g->balloonShown());

    g->OnPlayerEnter(p);
    world.StepSeconds(0.7);
    // At 135 degrees the player is past the 90-degree range but as far away as before, so only the
    // angle can interrupt the count. OnPlayerExit isn't called either.
    p->SetPosition({-2, 2});  // still near, outside the sector: the count starts again
    world.StepSeconds(0.5);
    p->SetPosition({2, 2});
    world.StepSeconds(0.7);
    EXPECT_FALSE(g->balloonShown()) << "1.4 s inside in all, never 1 s at once";
    // Adds to the 0.7 s since the player came back, making 1.1 s without a break.
    world.StepSeconds(0.4);
    EXPECT_TRUE(g->balloonShown());
}

TEST_F(GuideTest, LeavingHidesTheBalloonAfterItsDelayUnlessThePlayerComesBack) {
    LevelGameMode* mode = nullptr;
    GuideNimbitTrigger* g = CreatureWithBalloon(mode);
    ASSERT_NE(g, nullptr);
    PlayerBehaviour* p = PlayerBehaviour::main.get();
    ASSERT_NE(p, nullptr);

    world.StepSeconds(0.1);
    g->OnPlayerExit(p);
    world.StepSeconds(0.2);
    EXPECT_TRUE(g->balloonShown()) << "0.2 s after leaving";
    // Comes back 0.2 s after leaving. The next check falls 0.5 s after that exit, well past the
    // hiding delay, so a balloon still shown means the pending hide was cancelled and not merely
    // late.
    g->OnPlayerEnter(p);  // back within the delay: no hiding, the count starts again
    world.StepSeconds(0.3);
    EXPECT_TRUE(g->balloonShown());

    // The delay must run in full again from this second exit. The checks at 0.2 s and 0.3 s
    // enclose the moment of hiding; time left over from the first exit would hide the balloon too
    // early.
    g->OnPlayerExit(p);
    world.StepSeconds(0.2);
    EXPECT_TRUE(g->balloonShown());
    world.StepSeconds(0.1);
    EXPECT_FALSE(g->balloonShown()) << "0.25 s after leaving";
}

// --------------------------------------------------------------------------------------------
// The tap and the speech

struct TapCase {
    const char* name;
    bool hidden, paused, overUI;
    // The tap offset uses the factors 0.6 and 0.8, whose vector has length 1, so this is the real
    // distance: 3 becomes (-1.8, -2.4). A tap right at the radius is expected to count as outside.
    float distance;  // from the creature, world units
    bool opens;
};

class GuideTapTest : public GuideTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GuideTapTest, APressOpensTheSpeechOnlyWhenTheBalloonShowsCloseEnoughAndUnobstructed) {
    const TapCase& c = GetParam();
    LevelGameMode* mode = nullptr;
    GuideNimbitTrigger* g = CreatureWithBalloon(mode);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(engine::Camera::main(), nullptr);
    // Waits 0.3 s after the exit, longer than the hiding delay, so the balloon is really gone when
    // the tap comes.
    if (c.hidden) {
        g->OnPlayerExit(PlayerBehaviour::main.get());
        world.StepSeconds(0.3);
    }
    // Paused only after the balloon has shown. Pausing earlier could keep the balloon from
    // appearing, and the tap would then fail for another reason than the pause.
    if (c.paused) mode->SetGamePaused(true);
    if (c.overUI) Input::SetPointerOverUITest([](int) { return true; });
    // Down and to the left, inside the search circle and away from the player.
    Tap(g->position() + Vector2(-c.distance * 0.6f, -c.distance * 0.8f));
    EXPECT_EQ(g->speaking(), c.opens);
    EXPECT_EQ(g->speech() != nullptr, c.opens);
    if (c.opens) {
        EXPECT_FALSE(g->balloonShown());
        EXPECT_FALSE(g->searchCollider->enabled());
        EXPECT_TRUE(g->speech()->isOpened());
    } else {
        // A refused tap must change nothing: the balloon stays up in each of these cases except
        // the one where it was hidden beforehand.
        EXPECT_EQ(g->balloonShown(), !c.hidden);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, GuideTapTest,
                         ::testing::Values(TapCase{"Close", false, false, false, 1.0f, true},
                                           TapCase{"BalloonHidden", true, false, false, 1.0f, false},
                                           TapCase{"Paused", false, true, false, 1.0f, false},
                                           TapCase{"OverTheUI", false, false, true, 1.0f, false},
                                           TapCase{"AtTheTapRadius", false, false, false, 3.0f, false},
                                           TapCase{"Farther", false, false, false, 4.0f, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             // The name becomes part of the test's own name, so it has to be
                             // unique within the suite and made of letters and digits only.
                             return std::string(info.param.name);
                         });

TEST_F(GuideTest, WhenTheSpeechClosesTheRewardFliesOutAndTheSpotIsCollected) {
    LevelGameMode* mode = nullptr;
    GuideNimbitTrigger* g = CreatureWithBalloon(mode);
    ASSERT_NE(g, nullptr);
    // Holds the record beyond the creature's life, since isCollected is checked after the creature
    // is destroyed.
    const StatePtr state = g->state;
    // A Ref turns false once its object is destroyed, which is what the checks below ask about.
    // The raw pointer would dangle by then and mustn't be used after the window closes.
    engine::Ref<GuideNimbitTrigger> creature(g);
    Tap(g->position() + Vector2(-0.5f, -0.5f));
    ASSERT_TRUE(creature && creature->speaking());
    engine::Ref<Tamsel::ShowTipsText> tip(creature->speech());
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->m_completionProgress.empty());

    // Several steps with the window still open show that neither the collected mark nor the reward
    // comes early; both belong to the end of the speech.
    world.Step(5);
    EXPECT_TRUE(creature) << "waits while the tip is open";
    EXPECT_FALSE(state->isCollected);
    EXPECT_TRUE(engine::FindObjectsOfType<Tamsel::CrystalPatternSpawner>().empty());

    // The window goes (as its close button ends it): the trigger stops counting as open.
    const auto windows = engine::FindObjectsOfType<Tamsel::TipsTextMenu>();
    ASSERT_EQ(windows.size(), 1u);
    engine::Object::Destroy(&windows[0]->gameObject());
    world.Step(2);
    EXPECT_FALSE(tip) << "the tip's object destroyed";
    EXPECT_FALSE(creature) << "the creature is gone";
    EXPECT_TRUE(state->isCollected);
    const auto rewards = engine::FindObjectsOfType<Tamsel::CrystalPatternSpawner>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0]->canAbsorb());
    // The creature stood at the origin, so the reward has to appear where it was.
    EXPECT_NEAR(rewards[0]->position().x, 0.0f, 1e-4f);
}

// --------------------------------------------------------------------------------------------
// The saved record

TEST_F(GuideTest, ACollectedSpotStaysCollectedAcrossATeleportAndVisitsAndAnOpenOneDrawsAnew) {
    SaveState::Clear();
    SaveState::main()->hasCompletedTutorial = true;
    SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(IntHash(0x77)));
    GameMode::selection.levelStateIndex = 0;
    // Each visit builds the spots anew with the same ids, as loading the scene again would. The
    // ids are what ties a new spawner to its earlier record.
    auto spots = [&] {
        AddSpawner(IntHash(0xA), {0, 0});
        AddSpawner(IntHash(0xB), {20, 0});
    };
    auto clear = [&](LevelGameMode* mode) {
        for (GuideNimbitTrigger* g : Creatures()) engine::Object::Destroy(&g->gameObject());
        EndScene(mode);
        world.Step();
    };

    spots();
    engine::SceneObject* gateObject = engine::SceneObject::Create("Gate");
    auto* gate = gateObject->AddComponent<Tamsel::SceneTeleporterBehaviour>();
    LevelGameMode* first = StartStage();
    first->sceneTeleporters.emplace_back(gate);
    ASSERT_EQ(Creatures().size(), 2u);
    const StatePtr a = first->currentGuideNimbitStates()[0];
    const StatePtr b = first->currentGuideNimbitStates()[1];
    a->isCollected = true;  // as its speech ends
    const int bCharacter = b->characterId;

    // Through a scene teleporter and back into a scene with the same spots.
    AddPlayer({5, 5});
    // The records are stored while stage, gate and player still exist; they are torn down only
    // afterwards, so the next stage can get its records from the bridge alone.
    ASSERT_TRUE(LevelGameMode::bridgeState.Store(*first, gate));
    engine::Object::Destroy(gateObject);
    engine::Object::Destroy(&PlayerBehaviour::main->gameObject());
    clear(first);
    spots();
    LevelGameMode* carried = StartStage();
    ASSERT_EQ(Creatures().size(), 1u) << "the collected spot stays empty";
    // Same pointer and same character: passing through a teleporter continues the visit, so
    // nothing is drawn anew. Compare the later visit below, which does draw again.
    EXPECT_EQ(Creatures()[0]->state, b) << "the same record";
    EXPECT_EQ(b->characterId, bCharacter) << "the same character";

    // The time-out stores the attempt; the record is read back from the store.
    LevelGameMode::bridgeState.Clear();
    // The bridge was emptied just before, so from here on the records can survive only through the
    // save.
    carried->OnGameOver();
    clear(carried);
    // Reloading replaces the state in memory with what was written, so the checks below test the
    // stored record and not the objects the stage worked on.
    SaveState::Load();
    const auto& saved = SaveState::main()->levelStates.at(0)->GetGuideNimbitStates(0);
    ASSERT_TRUE(saved && saved->size() == 2u);
    EXPECT_TRUE((*saved)[0]->isCollected);
    EXPECT_FALSE((*saved)[1]->isCollected);
    EXPECT_EQ((*saved)[1]->characterId, bCharacter);
    // The mute character is never drawn: any other character afterwards was drawn anew.
    auto edited = *saved;
    edited[1]->characterId = 2;
    SaveState::main()->levelStates.at(0)->SetGuideNimbitStates(0, edited);

    spots();
    LevelGameMode* again = StartStage();
    const auto creatures = Creatures();
    ASSERT_EQ(creatures.size(), 1u) << "only the open spot shows a creature";
    EXPECT_EQ(creatures[0]->state->spawnerId, IntHash(0xB));
    // The stored character was 2, so 1 or 3 shows that a visit read from the save draws again,
    // while the collected flag of the other spot is kept.
    EXPECT_TRUE(creatures[0]->state->characterId == 1 || creatures[0]->state->characterId == 3);
    EXPECT_TRUE(again->currentGuideNimbitStates()[0]->isCollected);
}

// --------------------------------------------------------------------------------------------
// Shipped content

// A guide's speech opens its own window every time: a completion key would close every later
// creature's tip at once once seen, and the form without a window template stops counting as
// open after one frame, so the creature would end the speech under the reader's eyes.
TEST(GuideContent, EverySpeechTipShowsEveryTimeInItsOwnWindowWithTextInEveryLanguage) {
    auto settings = engine::Assets::Load<Tamsel::GameSettings>("tuning/GameSettings.asset.json");
    auto dictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
        "localization/LocalizationDictionary.asset.json");
    ASSERT_TRUE(settings && settings->characters && dictionary);
    // An unknown key, a missing row and a row too short for the language all give an empty string,
    // so the single emptiness check below catches every one of these gaps.
    auto textOf = [&](const std::string& name, int language) -> std::string {
        const auto key = Tamsel::LocalizationKeyFromName(name);
        if (!key) return {};
        for (const auto& row : dictionary->rows)
            if (row.key == *key && language < static_cast<int>(row.translations.size()))
                return row.translations[static_cast<size_t>(language)].text;
        return {};
    };
    int speakers = 0;
    for (const auto& c : *settings->characters) {
        ASSERT_NE(c, nullptr);
        for (const auto& tip : c->speechTips) {
            SCOPED_TRACE(c->assetPath());
            ASSERT_NE(tip, nullptr);
            const auto& root = tip->content();
            const auto& components = root.at("components");
            // Exactly one component is required, which is what makes looking at index 0 alone
            // sufficient.
            ASSERT_EQ(components.size(), 1u);
            ASSERT_EQ(components[0].at("type"), "ShowTipsText");
            const auto& fields = components[0].at("fields");
            EXPECT_TRUE(fields.contains("m_windowTemplate")) << tip->assetPath();
            // An absent key and an empty one are both accepted. The contains check comes first
            // because reading a missing key from const JSON with operator[] is undefined.
            EXPECT_FALSE(fields.contains("m_completionProgress") &&
                         !fields["m_completionProgress"].get<std::string>().empty())
                << tip->assetPath() << " names a completion key";
            const auto& pages = fields.at("m_pages");
            EXPECT_TRUE(pages.size() >= 2 && pages.size() <= 3) << tip->assetPath();
            for (const auto& page : pages)
                for (const char* row : {"showTitle", "showText"}) {
                    // Has to be an ASSERT: the loop below reads page[row] from const JSON, which
                    // is only valid when the key is present.
                    ASSERT_TRUE(page.contains(row));
                    for (int language = 0; language < dictionary->languageCount; ++language)
                        EXPECT_FALSE(textOf(page[row].get<std::string>(), language).empty())
                            << page[row] << " in language " << language;
                }
        }
        if (!c->speechTips.empty()) ++speakers;
    }
    // Without this, a settings file in which no character has a tip would skip the checks above
    // and still pass.
    EXPECT_GE(speakers, 1) << "somebody must be able to guide";
}

}  // namespace
