/*
 * Checks stage events, the triggers that run them and activation by progress, by wiring EventProbe
 * counters in and comparing how often they ran. A test builds its objects by hand, fills in their
 * fields, then drives them by direct calls or by stepping the fixture's world. Saved progress, its
 * listeners and the main mode and input stream references are shared by the whole process, so
 * EventTest resets them around each test. Components that read their fields on waking or at scene
 * start have to be configured before that moment, which is why many objects here are built
 * inactive or before world.Step().
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EventProbe.h"
#include "StageTreeFixture.h"
#include "data/PaletteAsset.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "foundation/Layers.h"
#include "game/PlayableGameMode.h"
#include "game/TutorialGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/InputStream.h"
#include "presentation/Palette.h"
#include "world/ActivateByProgress.h"
#include "world/StageEvents.h"
#include "world/StageTriggers.h"
#include "world/TriggerSeed.h"

using engine::SceneObject;
using stage_tree_test::EventProbe;
using stage_tree_test::StageTreeTest;
using Tamsel::EventBehaviour;
using Tamsel::ProgressKey;
using Tamsel::SaveState;

namespace {

// googletest makes a new fixture for each test, so the constructor and destructor below bracket
// every test body. The base class is built first and destroyed last, so both can rely on it.
class EventTest : public StageTreeTest {
protected:
    // Progress and listeners are static and outlive a test. A key left over from an earlier test
    // would already satisfy the triggers here, so both are dropped before the body runs.
    EventTest() {
        engine::Log::SetEcho(false);
        Tamsel::SaveState::Clear();
        Tamsel::Progress::ClearListeners();
    }
    // A test may leave these references pointing at a mode or feed of its own, so they are dropped
    // before the base class is torn down. The log echo comes back on for other suites in the same
    // program.
    ~EventTest() override {
        Tamsel::Progress::ClearListeners();
        Tamsel::InputStream::main.reset();
        Tamsel::GameMode::main.reset();
        Tamsel::PlayableGameMode::main.reset();
        engine::Log::SetEcho(true);
    }

    // Makes an active object that carries just the probe. By default the run happens inside
    // OnTrigger, and a count of -1 sets no limit.
    static EventProbe* Probe(const std::string& name, float delay = 0.0f, int count = -1) {
        auto* e = SceneObject::Create(name)->AddComponent<EventProbe>();
        e->delay = delay;
        e->count = count;
        return e;
    }
    // Both helpers ask for SaveState::main() on each call and keep no pointer, so they stay
    // correct after a test calls Clear() or Load().
    static void Achieve(ProgressKey key) { SaveState::main()->progress.Achieve(key); }
    static bool Achieved(ProgressKey key) { return SaveState::main()->progress.IsAchieved(key); }
};

// ---------------------------------------------------------------------------------------------
// Delays and counts

TEST_F(EventTest, CountLimitsRunsAndSwitchesTheEventOff) {
    // Both executions and triggered have to end at runs, while enabledAfter is the component's own
    // switch once all the triggers are through.
    struct Case {
        int count;
        int triggers;
        int runs;
        bool enabledAfter;
    };
    // With count 2 and three triggers, the second run uses up the limit and switches the event
    // off, so the third is refused and 2 runs remain. Count 0 still lets one run through, just
    // like 1. With count 3 and two triggers one run is left, so the event stays on.
    const Case cases[] = {
        {2, 3, 2, false}, {0, 2, 1, false}, {1, 1, 1, false}, {-1, 5, 5, true}, {3, 2, 2, true}};
    for (const Case& c : cases) {
        EventProbe* e = Probe("Event", 0.0f, c.count);
        // The event is triggered directly, so the refusal has to come from the event itself and
        // not from a caller that checks enabled() first.
        for (int i = 0; i < c.triggers; ++i) e->OnTrigger();
        EXPECT_EQ(e->executions, c.runs) << "count " << c.count;
        EXPECT_EQ(e->triggered, c.runs) << "refused triggers are not counted, count " << c.count;
        EXPECT_EQ(e->enabled(), c.enabledAfter) << "count " << c.count;
    }
}

// The limit is used up when the event is triggered, not when it runs: with count 1 it is already
// off while executions is still 0.
TEST_F(EventTest, ADelayedRunOutlivesTheSwitchOffButNotItsObject) {
    EventProbe* e = Probe("Delayed", 1.5f, 1);
    e->OnTrigger();
    EXPECT_FALSE(e->enabled()) << "off at once";
    EXPECT_EQ(e->executions, 0);
    // 1.4 s stays short of the 1.5 s delay and the next 0.2 s makes 1.6 s. The margins keep both
    // checks clear of the exact step on which the run falls due.
    world.StepSeconds(1.4);
    EXPECT_EQ(e->executions, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(e->executions, 1) << "still runs after switching itself off";

    EventProbe* cancelled = Probe("Cancelled", 1.5f, 1);
    cancelled->OnTrigger();
    world.StepSeconds(1.0);
    // The object is switched back on at once, so it is active when the delay would have ended. At
    // the last check 2.0 s have passed since the trigger, which shows that the run was dropped and
    // not merely held back.
    cancelled->gameObject().SetActive(false);
    cancelled->gameObject().SetActive(true);
    world.StepSeconds(1.0);
    EXPECT_EQ(cancelled->executions, 0) << "deactivating its object cancels the run";
}

TEST_F(EventTest, ADelayedRunHoldsWhileTheGameIsPaused) {
    EventProbe* e = Probe("Delayed", 1.0f);
    e->OnTrigger();
    // The delay counts scaled time: 3 s of steps at scale 0 add nothing to it, and the run comes
    // after a further 1.1 s at scale 1. The scale is global, so it has to return to 1 before the
    // test ends.
    engine::Time::SetTimeScale(0.0f);
    world.StepSeconds(3.0);
    EXPECT_EQ(e->executions, 0);
    engine::Time::SetTimeScale(1.0f);
    world.StepSeconds(1.1);
    EXPECT_EQ(e->executions, 1);
}

TEST_F(EventTest, OnAnInactiveObjectOnlyUndelayedRunsHappenButEveryTriggerCounts) {
    EventProbe* now = Probe("Now");
    EventProbe* later = Probe("Later", 0.5f, 2);
    now->gameObject().SetActive(false);
    later->gameObject().SetActive(false);
    engine::LogCapture log;
    // Without a delay the run happens inside the call and needs no active object. The delayed one
    // has nothing active to wait on, so it logs a warning with the object's name, and triggered
    // still rises although nothing ran.
    now->OnTrigger();
    later->OnTrigger();
    world.StepSeconds(1.0);
    EXPECT_EQ(now->executions, 1);
    EXPECT_EQ(later->executions, 0) << "its run is lost";
    EXPECT_EQ(later->triggered, 1);
    EXPECT_TRUE(log.Contains("Later", engine::LogLevel::Warning));
}

TEST_F(EventTest, AListWithAHoleRunsTheRestAndNamesItsOwner) {
    EventProbe* a = Probe("A");
    EventProbe* b = Probe("B");
    EventProbe* gone = Probe("Gone");
    // Holds two kinds of hole: a reference whose object is destroyed on the next line, and a plain
    // null. The list is filled first so that the reference goes stale while stored. Each hole
    // gives one warning, hence two, and entries count from 0, so the stale one is entry 1.
    std::vector<engine::Ref<EventBehaviour>> list{a, gone, nullptr, b};
    engine::Object::DestroyImmediate(&gone->gameObject());
    auto* owner = SceneObject::Create("Owner")->AddComponent<Tamsel::TriggerActivate>();
    engine::LogCapture log;
    EventBehaviour::OnTriggerEvents(list, owner, "m_events");
    EXPECT_EQ(a->executions, 1);
    EXPECT_EQ(b->executions, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'Owner': entry 1 of m_events"));
}

// ---------------------------------------------------------------------------------------------
// Event kinds

TEST_F(EventTest, ChildObjectEventsReachDescendantsAsTheirModeSays) {
    // Two branches, Root > A > A1 and Root > B > B1, let each mode be checked on a direct child
    // and on a grandchild.
    SceneObject* root = Plain("Root");
    SceneObject* a = Plain("A", root);
    SceneObject* a1 = Plain("A1", a);
    SceneObject* b = Plain("B", root);
    SceneObject* b1 = Plain("B1", b);

    auto* deactivate = root->AddComponent<Tamsel::EventDeactivateChildObjects>();
    b->SetActive(false);  // b1 stays active itself under an inactive parent
    deactivate->OnTrigger();
    EXPECT_TRUE(root->activeSelf()) << "its own object is skipped";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a1->activeSelf()) << "active in the hierarchy when the event ran";
    EXPECT_TRUE(b1->activeSelf()) << "its parent was inactive already";

    // At this point A, A1 and B are off and B1 is on. The direct mode brings back A and B and has
    // to leave A1 off, which sets up the next step.
    auto* activateDirect = root->AddComponent<Tamsel::EventActivateChildObjects>();
    activateDirect->recursive = false;
    activateDirect->OnTrigger();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a1->activeSelf()) << "direct children only";

    // recursive keeps its default here, which reaches grandchildren. The check uses
    // activeInHierarchy, so Root, A and A1 all have to be on.
    auto* activate = root->AddComponent<Tamsel::EventActivateChildObjects>();
    activate->OnTrigger();
    EXPECT_TRUE(a1->activeInHierarchy());

    // A1 keeps its own flag and is hidden just through its parent, unlike after the recursive
    // event above.
    auto* deactivateDirect = root->AddComponent<Tamsel::EventDeactivateChildObjects>();
    deactivateDirect->recursive = false;
    deactivateDirect->OnTrigger();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a1->activeSelf());
}

TEST_F(EventTest, ObjectEventsShowHideCreateAndGrow) {
    SceneObject* shown = Plain("Shown");
    shown->SetActive(false);
    auto* early = Make("Early");  // a stage object the stage has not set up yet
    early->gameObject().SetActive(false);
    auto* show = Plain("Show")->AddComponent<Tamsel::EventActivateObjects>();
    // The null sits between two targets, so the one behind it is still tried. Counted from 0 it is
    // entry 1, which is what the warning names.
    show->targets = {shown, nullptr, &early->gameObject()};
    engine::LogCapture log;
    show->OnTrigger();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(early->gameObject().activeSelf()) << "not touched before its components are initialised";
    EXPECT_TRUE(log.Contains("entry 1 of targets", engine::LogLevel::Warning));

    auto* hide = Plain("Hide")->AddComponent<Tamsel::EventDeactivateObjects>();
    // The null comes first here and must not keep the event from reaching the target behind it.
    hide->targets = {nullptr, shown};
    hide->OnTrigger();
    EXPECT_FALSE(shown->activeSelf());

    auto bud = engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Bud", "position": [1, 2, 0]})"));
    SceneObject* holder = Plain("Holder");
    holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* create = Plain("Create")->AddComponent<Tamsel::EventInstantiateObjects>();
    create->templates = {bud, nullptr};
    // This run has no parent, so its copy lands outside Holder. The second run does have one,
    // which is why Holder ends up with exactly one child. The null template adds nothing in either
    // run.
    create->OnTrigger();
    create->parent = holder;
    create->OnTrigger();
    ASSERT_EQ(holder->children().size(), 1u);
    // Holder stands at x 10 and the template is placed at (1, 2, 0) within it, which gives (11, 2,
    // 0) in the world.
    EXPECT_EQ(holder->children()[0]->transform().position(), engine::Vector3(11.0f, 2.0f, 0.0f))
        << "under the parent at the template's local placement";
    EXPECT_EQ(holder->children()[0]->name(), "Bud");

    auto* stem = Make("Stem");
    // Growth is switched off by hand so that the event has something to change. The null ahead of
    // the stem in the list has to be passed over.
    stem->growEnabled = false;
    auto* grow = Plain("Grow")->AddComponent<Tamsel::EventStartGrow>();
    grow->growObjects = {nullptr, stem};
    grow->OnTrigger();
    EXPECT_TRUE(stem->growEnabled);
}

TEST_F(EventTest, ProgressAndCameraEvents) {
    auto* achieve = Plain("Achieve")->AddComponent<Tamsel::EventAchieveProgress>();
    // The name in the middle matches no key. The one behind it shows that the event goes on
    // through the rest of its list.
    achieve->progress = {"FIRST_CRYSTAL_TOUCH", "NO_SUCH_KEY", "TIPS_COMPLETE_FULL_SEED"};
    achieve->OnTrigger();
    EXPECT_TRUE(Achieved(ProgressKey::FIRST_CRYSTAL_TOUCH));
    EXPECT_TRUE(Achieved(ProgressKey::TIPS_COMPLETE_FULL_SEED)) << "an unknown name stops nothing";

    auto* camera = Plain("Camera")->AddComponent<Tamsel::EventActivateCamera>();
    camera->OnTrigger();  // no feed: nothing
    SceneObject* feedObject = Plain("Feed");
    // The object is off while playOnAwake is cleared, because waking with it set could start the
    // feed before the event does. Once active, the feed has to be InputStream::main, since that is
    // where the camera event looks.
    feedObject->SetActive(false);
    auto* feed = feedObject->AddComponent<Tamsel::InputStream>();
    feed->playOnAwake = false;
    feedObject->SetActive(true);
    ASSERT_EQ(Tamsel::InputStream::main.get(), feed);
    EXPECT_FALSE(feed->hasStarted);
    camera->OnTrigger();
    EXPECT_TRUE(feed->hasStarted);
}

TEST_F(EventTest, InATutorialThePaletteEventInterpolatesFromTheTutorialsPalette) {
    SceneObject* modeObject = Plain("Tutorial");
    // The tutorial's object is never activated in this test, so TutorialGameMode::main is assigned
    // by hand further down.
    modeObject->SetActive(false);
    auto* tutorial = modeObject->AddComponent<Tamsel::TutorialGameMode>();
    const engine::Color black(0, 0, 0, 1);
    tutorial->palette = std::make_shared<Tamsel::Palette>(std::vector<engine::Color>(144, black), black, 8);
    SceneObject* o = Plain("Palette Event");
    // The event's object stays off until the palette and duration are set, so that it wakes fully
    // configured.
    o->SetActive(false);
    auto* event = o->AddComponent<Tamsel::EventApplyPalette>();
    event->m_palette = std::make_shared<Tamsel::PaletteAsset>();
    event->m_palette->colors.assign(128, engine::Color(1, 0, 0, 1));
    event->m_duration = 1.0f;
    o->SetActive(true);

    event->OnTrigger();  // no stage mode: nothing
    EXPECT_FALSE(Tamsel::Palette::IsInterpolating());
    // With a tutorial in place the same event now has a palette to start from: all black, moving
    // to all red over 1 s.
    Tamsel::TutorialGameMode::main = tutorial;
    event->OnTrigger();
    EXPECT_TRUE(Tamsel::Palette::IsInterpolating());
    // 1.2 s outlasts the 1 s duration. The interpolation is static state, so running it to its end
    // also leaves nothing behind for the next test.
    world.StepSeconds(1.2);
    EXPECT_FALSE(Tamsel::Palette::IsInterpolating());
    // The fixture's destructor does not name this reference, so the test drops it while the
    // tutorial still exists.
    Tamsel::TutorialGameMode::main.reset();
}

// ---------------------------------------------------------------------------------------------
// Triggers

TEST_F(EventTest, TouchTriggersSitOnTheTriggerLayerAndTheAreaHonoursSwinging) {
    SceneObject* o = Plain("Area");
    // The x scale is negative to show that a mirrored area keeps a positive size: -3 has to come
    // out as 3.
    o->transform().SetLocalScale({-3.0f, 2.0f, 1.0f});
    auto* area = o->AddComponent<Tamsel::TriggerArea>();
    // The test sets no layer itself; adding the trigger component is what moves the object there.
    EXPECT_EQ(o->layer(), Tamsel::Layers::Trigger);
    EXPECT_FLOAT_EQ(area->absoluteScale(), 3.0f);

    EventProbe* enter = Probe("Enter");
    EventProbe* exit = Probe("Exit");
    area->m_enterEvents = {enter};
    area->m_exitEvents = {exit};
    // Posed by the test: its own steps stay off.
    auto* player = Plain("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    player->SetEnabled(false);
    player->DEBUG_SetState(Tamsel::PlayerState::Swinging);
    // The first pass, with m_ignoreOnSwing at its default, gives one enter and one exit. With the
    // flag set, the next enter is refused but the exit still runs, so enter stays at 1 while exit
    // reaches 2.
    area->OnPlayerEnter(player);
    area->OnPlayerExit(player);
    EXPECT_EQ(enter->executions, 1) << "swinging counts unless the area ignores it";
    area->m_ignoreOnSwing = true;
    area->OnPlayerEnter(player);
    area->OnPlayerExit(player);
    EXPECT_EQ(enter->executions, 1);
    EXPECT_EQ(exit->executions, 2) << "leaving has no swing test";
    // m_ignoreOnSwing is still set. It refuses a swinging player and no other kind of entry, so a
    // flying one gets in.
    player->DEBUG_SetState(Tamsel::PlayerState::Flying);
    area->OnPlayerEnter(player);
    EXPECT_EQ(enter->executions, 2);
}

TEST_F(EventTest, ActivateAndDeactivateTriggersFollowTheirObject) {
    EventProbe* on = Probe("On");
    EventProbe* off = Probe("Off");
    SceneObject* o = Plain("Switch");
    // Both triggers are added while the object is off, so their lists are filled before the first
    // activation runs them.
    o->SetActive(false);
    auto* activate = o->AddComponent<Tamsel::TriggerActivate>();
    activate->m_events = {on};
    auto* deactivate = o->AddComponent<Tamsel::TriggerDeactivate>();
    deactivate->m_events = {off};

    SceneObject* modeObject = Plain("Mode");
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<Tamsel::PlayableGameMode>();
    // The object is registered with this mode's watcher at scene start, so the mode has to be the
    // main one before world.Step(). Its own object stays inactive, and the test calls the
    // watcher's Update() itself.
    Tamsel::GameMode::main = mode;

    o->SetActive(true);  // first activation
    EXPECT_EQ(on->executions, 1);
    world.Step();  // scene start: registered with the watcher
    ASSERT_TRUE(mode->objectDeactivateWatcher().IsRegistered(o));
    // Each round lets the watcher look once while the object is off and once after it is back on,
    // so that the next round counts as a new deactivation. Two rounds give off 2 runs, and on goes
    // from 1 to 3.
    for (int i = 0; i < 2; ++i) {
        o->SetActive(false);
        mode->objectDeactivateWatcher().Update();
        o->SetActive(true);
        mode->objectDeactivateWatcher().Update();
    }
    EXPECT_EQ(off->executions, 2);
    EXPECT_EQ(on->executions, 3);
    activate->SetEnabled(false);
    activate->SetEnabled(true);
    EXPECT_EQ(on->executions, 4) << "enabling the component counts too";

    // Destroying the object also has to remove it from the watcher, which would otherwise hold an
    // entry for something that is gone.
    engine::Object::DestroyImmediate(o);
    EXPECT_EQ(mode->objectDeactivateWatcher().count(), 0u);
}

TEST_F(EventTest, AllProgressFiresOnceWhenTheLastKeyArrives) {
    // This key is there before the trigger exists, so the trigger has to find it in the progress
    // at scene start. The other one arrives later through a listener.
    Achieve(ProgressKey::FIRST_CRYSTAL_TOUCH);
    EventProbe* e = Probe("Event");
    auto* all = Plain("All")->AddComponent<Tamsel::TriggerAllProgress>();
    all->m_waitProgress = {"FIRST_CRYSTAL_TOUCH", "FIRST_ENEMY_CONTACT"};
    all->m_events = {e};
    // Scene start: the trigger counts what is already achieved, 1 of 2, and goes on waiting.
    world.Step();
    EXPECT_EQ(all->achievedCount(), 1);
    EXPECT_EQ(e->executions, 0);
    Achieve(ProgressKey::FIRST_ENEMY_CONTACT);
    EXPECT_EQ(e->executions, 1);
    // Achieving a key for the second time must not run the events again.
    Achieve(ProgressKey::FIRST_CRYSTAL_TOUCH);
    EXPECT_EQ(e->executions, 1);
    EXPECT_TRUE(Tamsel::Progress::GetListeners(ProgressKey::FIRST_ENEMY_CONTACT).empty())
        << "let go once fired";

    // A name listed twice counts twice; an unknown name never counts; an empty list fires at once.
    EventProbe* twice = Probe("Twice");
    // A single Achieve satisfies both entries, so the count goes from 0 to 2 and the event runs
    // once.
    auto* dup = Plain("Dup")->AddComponent<Tamsel::TriggerAllProgress>();
    dup->m_waitProgress = {"FIRST_POLLEN_TOUCH", "FIRST_POLLEN_TOUCH"};
    dup->m_events = {twice};
    EventProbe* never = Probe("Never");
    // Just one of the two names can ever be achieved, so the count stays below 2.
    auto* unknown = Plain("Unknown")->AddComponent<Tamsel::TriggerAllProgress>();
    unknown->m_waitProgress = {"FIRST_POLLEN_TOUCH", "NOT_A_KEY"};
    unknown->m_events = {never};
    EventProbe* empty = Probe("Empty");
    Plain("EmptyAll")->AddComponent<Tamsel::TriggerAllProgress>()->m_events = {empty};
    world.Step();
    EXPECT_EQ(empty->executions, 1);
    Achieve(ProgressKey::FIRST_POLLEN_TOUCH);
    EXPECT_EQ(twice->executions, 1);
    EXPECT_EQ(never->executions, 0);
}

TEST_F(EventTest, AnyAndNotAnyProgressDecideOnce) {
    // This key decides Any at scene start, and it is also the whole list of NotAnyAll, which
    // therefore finds nothing missing.
    Achieve(ProgressKey::FIRST_CRYSTAL_TOUCH);
    EventProbe* atStart = Probe("AtStart");
    auto* any = Plain("Any")->AddComponent<Tamsel::TriggerAnyProgress>();
    any->m_waitProgress = {"FIRST_CRYSTAL_TOUCH", "FIRST_ENEMY_CONTACT"};
    any->m_events = {atStart};
    EventProbe* later = Probe("Later");
    auto* anyLater = Plain("AnyLater")->AddComponent<Tamsel::TriggerAnyProgress>();
    anyLater->m_waitProgress = {"FIRST_LEVEL_START", "FIRST_LEVEL_START", "FIRST_ENEMY_CONTACT"};
    anyLater->m_events = {later};

    EventProbe* notAny = Probe("NotAny");
    Plain("NotAnyT")->AddComponent<Tamsel::TriggerNotAnyProgress>()->m_events = {notAny};  // empty list
    EventProbe* missing = Probe("Missing");
    auto* notAnyMissing = Plain("NotAnyMissing")->AddComponent<Tamsel::TriggerNotAnyProgress>();
    // The first key is achieved and the other two are not. Either of those could run the event, so
    // a single run shows that the search stops at the first one missing.
    notAnyMissing->m_watchProgress = {"FIRST_CRYSTAL_TOUCH", "FIRST_ENEMY_CONTACT", "FIRST_LEVEL_START"};
    notAnyMissing->m_events = {missing};
    EventProbe* allThere = Probe("AllThere");
    auto* notAnyAll = Plain("NotAnyAll")->AddComponent<Tamsel::TriggerNotAnyProgress>();
    notAnyAll->m_watchProgress = {"FIRST_CRYSTAL_TOUCH"};
    notAnyAll->m_events = {allThere};

    // All five triggers take their first look at the progress in this step, so their lists have to
    // be filled before it.
    world.Step();
    EXPECT_EQ(atStart->executions, 1);
    EXPECT_EQ(later->executions, 0);
    EXPECT_EQ(notAny->executions, 0) << "an empty list never fires";
    EXPECT_EQ(missing->executions, 1) << "once, at the first key not achieved";
    EXPECT_EQ(allThere->executions, 0);

    Achieve(ProgressKey::FIRST_LEVEL_START);
    EXPECT_EQ(later->executions, 1) << "listed twice, still once";
    // This key is on the lists of Any, AnyLater and NotAnyMissing, which have all fired by now, so
    // none of their counts may move.
    Achieve(ProgressKey::FIRST_ENEMY_CONTACT);
    EXPECT_EQ(atStart->executions, 1) << "fired at scene start, never again";
    EXPECT_EQ(later->executions, 1);
    EXPECT_EQ(missing->executions, 1) << "it never reacts later";
}

TEST_F(EventTest, KillTriggerFiresFromTheRequiredKillOnAndTapStaysInert) {
    EventProbe* e = Probe("Event");
    auto* kills = Plain("Kills")->AddComponent<Tamsel::TriggerSpawnEnemyKill>();
    kills->requiredKillCount = 3;
    kills->events = {e};
    // The count is noted after each kill to show where firing begins. With 3 required, kills 1 and
    // 2 run nothing, and kills 3, 4 and 5 run the event once each.
    std::vector<int> runsAfterKill;
    for (int i = 0; i < 5; ++i) {
        // The trigger counts calls and accepts null for the enemy, so the test needs to create
        // none.
        kills->OnEnemyKill(nullptr);
        runsAfterKill.push_back(e->executions);
    }
    EXPECT_EQ(runsAfterKill, (std::vector<int>{0, 0, 1, 2, 3}));
    kills->SetEnabled(false);
    // While the trigger is disabled a kill is neither counted nor passed on.
    kills->OnEnemyKill(nullptr);
    EXPECT_EQ(kills->killCount, 5);
    EXPECT_EQ(e->executions, 3);

    // The project has no "Tap" layer: the trigger keeps its layer and nothing complains.
    engine::LogCapture log;
    SceneObject* o = Plain("Tap");
    // The layer is chosen before the component is added, so any change the component made would
    // show.
    o->SetLayer(4);
    auto* tap = o->AddComponent<Tamsel::TriggerTap>();
    EXPECT_EQ(o->layer(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EventProbe* pressed = Probe("Pressed");
    tap->m_pressedEvents = {pressed};
    // The events still run when a press is reported directly.
    tap->OnTapPressed();
    EXPECT_EQ(pressed->executions, 1);
}

TEST_F(EventTest, SeedTriggerFiresOnlyWhileEnabled) {
    EventProbe* open = Probe("Open");
    EventProbe* detonate = Probe("Detonate");
    EventProbe* fill = Probe("Fill");
    EventProbe* tip = Probe("Tip");
    auto* t = Plain("Seed")->AddComponent<Tamsel::TriggerSeed>();
    t->m_openEvents = {open};
    t->m_openWithDetonateEvents = {detonate};
    t->m_fillEvents = {fill};
    t->m_fillEventsBeforeTips = {tip};

    // Until TIPS_COMPLETE_FULL_SEED is achieved, a fill runs the tip events as well as the
    // ordinary fill events, not in place of them.
    t->OnSeedFill();
    EXPECT_EQ(tip->executions, 1);
    EXPECT_EQ(fill->executions, 1);
    Achieve(ProgressKey::TIPS_COMPLETE_FULL_SEED);
    t->OnSeedFill();
    EXPECT_EQ(tip->executions, 1) << "the tip has been shown";
    EXPECT_EQ(fill->executions, 2);
    // The open events run whatever the flag says, and the detonate events just for true, so these
    // two calls give 2 and 1.
    t->OnSeedActivate(false);
    t->OnSeedActivate(true);
    EXPECT_EQ(open->executions, 2);
    EXPECT_EQ(detonate->executions, 1);

    t->SetEnabled(false);
    t->OnSeedFill();
    t->OnSeedActivate(true);
    // Before the trigger was disabled the counts stood at 2 fills, 2 opens and 1 detonate. The sum
    // of 5 would rise if any of them had run again.
    EXPECT_EQ(fill->executions + open->executions + detonate->executions, 5);
}

// ---------------------------------------------------------------------------------------------
// Progress activation

TEST_F(EventTest, ActivateByProgressFollowsItsKeysAndTheHud) {
    SceneObject* panel = Plain("Panel");
    SceneObject* badge = Plain("Badge", panel);
    // The component decides at its first activation whether its object stays visible, so the
    // object is off until the names are set.
    panel->SetActive(false);
    auto* a = panel->AddComponent<Tamsel::ActivateByProgress>();
    a->m_waitProgressKey = "FIRST_LEVEL_FINISHED";
    a->m_childWaitProgressKey = "FIRST_PLAYER_LEVEL_UP";
    // With false the child's condition is turned round: the badge shows until its key is achieved.
    a->m_activeOnTrue = false;
    a->m_childObject = badge;
    panel->SetActive(true);  // first activation: the key is not there yet
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(badge->activeSelf()) << "shown while its key is not achieved";

    // The panel comes back inside this call, with no world step, so its listener has to stay
    // registered while the panel is hidden.
    Achieve(ProgressKey::FIRST_LEVEL_FINISHED);
    EXPECT_TRUE(panel->activeSelf());
    Achieve(ProgressKey::FIRST_PLAYER_LEVEL_UP);
    // The argument is a second condition besides the key. With the key achieved, true keeps the
    // panel shown and false hides it.
    a->UpdateActivation(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(badge->activeSelf()) << "hidden once its key is achieved";
    a->UpdateActivation(false);
    EXPECT_FALSE(panel->activeSelf());

    // Empty or unknown names: hidden at the first activation and never shown again.
    for (const char* name : {"", "NOT_A_KEY"}) {
        SceneObject* o = Plain(std::string("Never ") + name);
        o->SetActive(false);
        auto* never = o->AddComponent<Tamsel::ActivateByProgress>();
        never->m_waitProgressKey = name;
        o->SetActive(true);
        EXPECT_FALSE(o->activeSelf()) << name;
        // Asking for it directly does not help either, because the name leads to no key that could
        // be achieved.
        never->UpdateActivation(true);
        EXPECT_FALSE(o->activeSelf()) << name;
    }
}

TEST_F(EventTest, ActivateByProgressShowsWhatAnEarlierRunAchieved) {
    Achieve(ProgressKey::FIRST_GET_SPICE_BAG);
    // Saving, clearing and loading take the place of a restart. The check after Clear() shows that
    // the key then comes from the saved data and not from memory.
    ASSERT_TRUE(SaveState::Save());
    SaveState::Clear();
    ASSERT_FALSE(Achieved(ProgressKey::FIRST_GET_SPICE_BAG));
    SaveState::Load();

    SceneObject* o = Plain("Bag Hint");
    o->SetActive(false);
    auto* a = o->AddComponent<Tamsel::ActivateByProgress>();
    a->m_waitProgressKey = "FIRST_GET_SPICE_BAG";
    o->SetActive(true);
    EXPECT_TRUE(o->activeSelf());
    // The key was already there at activation, so there is nothing to wait for and no listener may
    // be left.
    EXPECT_TRUE(Tamsel::Progress::GetListeners(ProgressKey::FIRST_GET_SPICE_BAG).empty());
}

TEST_F(EventTest, OneThatNeverWokeIsReported) {
    SceneObject* parent = Plain("Hidden Parent");
    parent->SetActive(false);
    // Under an inactive parent the object is not active in the hierarchy, so its component does
    // not wake and cannot hide the object or wait for its key.
    SceneObject* o = Plain("Sleeper", parent);
    o->AddComponent<Tamsel::ActivateByProgress>()->m_waitProgressKey = "GAME_START";
    SceneObject* awake = Plain("Awake");
    awake->AddComponent<Tamsel::ActivateByProgress>()->m_waitProgressKey = "GAME_START";
    EXPECT_FALSE(awake->activeSelf()) << "hid itself, but it woke";
    engine::LogCapture log;
    // Returns how many it reported. Neither object is active in the hierarchy now, so the check
    // has to go by whether the component ever woke, which leaves Sleeper alone.
    EXPECT_EQ(Tamsel::ActivateByProgress::WarnNeverActivated(), 1);
    EXPECT_TRUE(log.Contains("'Sleeper'", engine::LogLevel::Warning));
}

}  // namespace
