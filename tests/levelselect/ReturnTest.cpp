/*
 * Plays the return from a stage to the shipped level select and checks what the player sees, in
 * which order and when. Start writes the save record and the static hand-over, loads the scene and
 * lets the mode begin its sequence, so it has to come before anything else in a test. Frame then
 * steps the world, notes dialogs, sounds and the gate's animation as named events with their
 * times, and closes each dialog after a short wait. Run repeats this until the hand-over is used
 * up and no animation is left. Most tests compare the resulting list with the expected one, then
 * look at the gate, the cards, the materials or the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/MusicTrack.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/RewardTiers.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameMode.h"
#include "levelselect/GardenShuffleMenu.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "levelselect/LevelSelectionStageDescription.h"
#include "levelselect/StageGate.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultRewardCharacter.h"
#include "ui/ShowTipsText.h"
#include "ui/SpiceBagMenu.h"
#include "ui/SpiceBottleMenu.h"
#include "ui/TipsTextMenu.h"

using Tamsel::LevelSelectGameMode;
using Tamsel::LevelSelectUIBehaviour;
using Tamsel::LevelState;
using Tamsel::SaveState;
using Tamsel::SoundEffect;
using Cause = LevelSelectGameMode::StageEnd;
using Events = std::vector<std::string>;

namespace {

// All three slots share this garden and differ by their variation alone, so the results do not
// depend on which garden was played.
constexpr int32_t kGarden = 0x7A5E0101;
constexpr int kPlayed = 1;  // the slot whose stage was played

// What the stage left in the record.
struct Played {
    // The defaults describe a successful stage, and a test names just the fields that differ.
    // Start({.spectra = 3}) is thus a won stage with a total of 3.
    Cause cause = Cause::CollectedSpectra;
    int spectra = 0;             // the total after the stage
    int attemptsAfter = 4;       // the played slot's attempts after the stage
    bool othersCleared = false;  // the other two slots
    bool tutorialDone = true;
    bool leveledUpBefore = true;  // FIRST_PLAYER_LEVEL_UP already achieved
};

// The shipped level select started as a stage's end leaves it: the hand-over record filled and
// the played slot updated. `Run` plays the sequence like a player who closes each dialog after
// half a second, and notes what was shown in order.
class ReturnTest : public ::testing::Test {
public:
    // The mode and the game keep static state, so it is cleared before the scene exists and again
    // in the destructor. The fixed screen size and random seed make the layout and the drawn sets
    // repeat.
    ReturnTest() {
        Tamsel::GameMode::ResetProcessState();
        LevelSelectGameMode::ResetStatics();
        engine::Screen::SetSize(360, 640);
        engine::Random::InitState(23);
        // Sound requests serve as time marks for steps that open no window. The event names are
        // those of the sequence, not of the effects.
        sounds = Tamsel::SoundEffects::requested.Add([this](SoundEffect e) {
            switch (e) {
                case SoundEffect::ResultLevelUp:
                    Note("spectra");
                    break;
                case SoundEffect::TrophyGet:
                    Note("trophy");
                    break;
                // The sequence asks for this effect at the moment of a level-up, whatever its name
                // suggests.
                case SoundEffect::PlayerDead:
                    Note("level up");
                    break;
                case SoundEffect::RewardGardenUnlock:
                    Note("reward garden");
                    break;
                default:
                    break;
            }
        });
        log = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~ReturnTest() override {
        // Both listeners capture this fixture and are held by static lists, so they must go before
        // its members do.
        engine::Log::RemoveListener(log);
        Tamsel::SoundEffects::requested.Remove(sounds);
        LevelSelectGameMode::ResetStatics();
        Tamsel::GameMode::ResetProcessState();
    }
    void Start(const Played& p) {
        SaveState::Clear();
        SaveState& r = *SaveState::main();
        r.hasGeneratedTutorial = true;
        r.hasCompletedTutorial = p.tutorialDone;
        r.inventory.spectra = p.spectra;
        // With this key achieved, a level-up is an ordinary one that hands out its bag. The test
        // of the first level-up leaves it open to get the tips and the gift.
        if (p.leveledUpBefore) r.progress.Achieve(Tamsel::ProgressKey::FIRST_PLAYER_LEVEL_UP);
        for (int i = 0; i < 3; ++i) {
            LevelState s{Tamsel::IntHash(kGarden)};
            s.menuSlotIndex = i;
            s.variation = i;
            s.remainingAttempts = 5;
            s.spectraCollected = p.othersCleared;
            if (i == kPlayed) {
                s.remainingAttempts = p.attemptsAfter;
                // The played slot counts as cleared just for a collected spectra. Together with
                // `othersCleared` this decides whether the whole set is done and the shuffle
                // follows.
                s.spectraCollected = p.cause == Cause::CollectedSpectra;
            }
            r.levelStates.emplace_back(s);
        }
        r.menuLevelCount = 3;
        LevelSelectGameMode::firstStart = false;
        // The hand-over has to be complete before the scene loads, because the mode reads it in
        // its first frame. The level-up bag is set for every start, even where no level-up
        // follows, so its absence from an event list means something.
        LevelSelectGameMode::OnEnterStage(nullptr, kPlayed, kPlayed);
        LevelSelectGameMode::SetStageEndCause(p.cause);
        Tamsel::ShopItem::SpiceBagReward bag;
        bag.spiceFragments = 3;
        LevelSelectGameMode::SetLevelUpRewards({bag});
        ASSERT_TRUE(world.LoadScene("scenes/LevelSelect.scene.json"));
        world.Step();  // the mode starts the sequence in its first frame
        mode = LevelSelectGameMode::main.get();
        ui = LevelSelectUIBehaviour::main.get();
        ASSERT_TRUE(mode && ui);
        stage = mode->current->stage(kPlayed);
        ASSERT_NE(stage, nullptr);
        gate = stage->stageGate;
        ASSERT_TRUE(gate);
    }
    // Unscaled time keeps running while the game is paused, so waits can be measured across a
    // pause.
    double Now() const { return engine::Time::unscaledTimeAsDouble(); }
    void Note(const std::string& what) {
        events.push_back(what);
        // `events` and `at` grow together, and TimeOf relies on equal positions in both. It finds
        // the first event of a name and gives -1 if there is none.
        at.push_back(Now());
    }
    double TimeOf(const std::string& what) const {
        const auto it = std::find(events.begin(), events.end(), what);
        return it == events.end() ? -1.0 : at[static_cast<size_t>(it - events.begin())];
    }
    // Both parts are needed: the hand-over may be switched off while an animation still runs, and
    // the count may be 0 between two steps of the sequence.
    bool Over() const { return !LevelSelectGameMode::anim.enabled && mode->animCount == 0; }
    // One frame of the sequence with a player answering what it shows.
    void Frame() {
        world.Step();
        // The gate reference is tested in each frame because a new set rebuilds the strip and
        // destroys the gate. The animation stays in this state for many frames, so the flag limits
        // it to one event.
        if (gate && gate->stageGateAnimation &&
            gate->stageGateAnimation->GetCurrentAnimatorStateInfo(0).IsName("disappear") && !sawDisappear) {
            sawDisappear = true;
            Note("disappear");
        }
        for (Tamsel::TipsTextMenu* t : engine::FindObjectsOfType<Tamsel::TipsTextMenu>()) {
            // Both kinds of tip use the same window class. Which one is on view is told by the
            // present tips' own object being active; the name counts just in the frame the window
            // is first seen.
            if (Answer(t,
                       ui->firstLevelUpPresentTips && ui->firstLevelUpPresentTips->gameObject().activeSelf()
                           ? "present tips"
                           : "level-up tips"))
                t->Close();
        }
        for (Tamsel::ResultRewardCharacter* c : engine::FindObjectsOfType<Tamsel::ResultRewardCharacter>()) {
            // Copied before the window closes, so the test can still ask for the character after
            // the sequence.
            shownCharacter = c->character();
            if (Answer(c, "character")) c->OnClose();
        }
        for (Tamsel::SpiceBottleMenu* g : engine::FindObjectsOfType<Tamsel::SpiceBottleMenu>()) {
            giftItems = g->items.size();
            if (Answer(g, "gift")) g->OnNext();
        }
        for (Tamsel::SpiceBagMenu* b : engine::FindObjectsOfType<Tamsel::SpiceBagMenu>()) {
            bagRewards = b->rewardList().size();
            if (Answer(b, "bag")) engine::Object::Destroy(&b->gameObject());
        }
        for (Tamsel::GardenShuffleMenu* s : engine::FindObjectsOfType<Tamsel::GardenShuffleMenu>()) {
            shuffleFullClear = s->isFullClear();
            // A spinning reel is not yet counted as seen. The half second before closing therefore
            // starts when the reel has stopped, and the event marks that moment.
            if (s->isSlotActive()) continue;
            if (Answer(s, "shuffle")) s->OnClose();
        }
    }
    // Notes `what` when first seen; true from the time it has been in view for half a second
    // (a tip window refuses to close before its reading time is up).
    bool Answer(const engine::Object* o, const std::string& what) {
        // Windows are told apart by address, so a second window of the same class gets its own
        // event and its own wait.
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == o; });
        if (it == seen.end()) {
            seen.emplace_back(o, Now());
            Note(what);
            return false;
        }
        return Now() - it->second >= 0.5;
    }
    bool Run(double seconds = 60.0) {
        // The limit turns a sequence that hangs into a failed test instead of an endless loop.
        const double end = Now() + seconds;
        while (!Over() && Now() < end) Frame();
        return Over();
    }

    testing_support::TestWorld world;
    LevelSelectGameMode* mode = nullptr;
    LevelSelectUIBehaviour* ui = nullptr;
    LevelSelectGameMode::Stage* stage = nullptr;  // until the strip is rebuilt
    engine::Ref<Tamsel::StageGate> gate;          // gone when a new set rebuilds the strip
    Events events;
    std::vector<double> at;
    std::vector<std::pair<const engine::Object*, double>> seen;
    std::vector<std::string> lines;
    std::shared_ptr<Tamsel::Character> shownCharacter;
    size_t giftItems = 0;
    size_t bagRewards = 0;
    bool shuffleFullClear = false;
    bool sawDisappear = false;
    int sounds = 0;
    int log = 0;
};

bool Cleared(const Tamsel::LevelSelectionStageDescription* card) {
    // A missing card or text counts as not cleared, so an expected true also proves that both
    // exist.
    return card && card->gardenClearedText && card->gardenClearedText->activeSelf();
}

TEST_F(ReturnTest, ASpectraThatLiftsTheLevelWithoutACharacter) {
    // 7 spectra are level 2, 8 are level 3; only levels 0 and 1 bring characters.
    Start({.spectra = 8});
    // The record already says that the slot is cleared, but the card must hold this back until the
    // sequence has reached it.
    EXPECT_FALSE(Cleared(ui->GetStageDescription(kPlayed))) << "not before the sequence shows it";
    ASSERT_TRUE(Run());
    EXPECT_EQ(events, (Events{"spectra", "trophy", "level up", "bag", "disappear"}));
    EXPECT_EQ(bagRewards, 1u) << "the level-up rewards";
    EXPECT_FALSE(gate->gameObject().activeSelf());
    EXPECT_TRUE(Cleared(ui->GetStageDescription(kPlayed)));
    EXPECT_GE(Now() - TimeOf("disappear"), 3.0) << "the gate goes 3 s after it starts to disappear";
    EXPECT_FALSE(LevelSelectGameMode::anim.enabled) << "the hand-over is used up";
}

TEST_F(ReturnTest, TheFirstLevelUpWithACharacter) {
    // The first spectra makes level 1.
    Start({.spectra = 1, .leveledUpBefore = false});
    ASSERT_TRUE(Run());
    // The gift takes the place of the bag at the first level-up, although Start set a bag here
    // too.
    EXPECT_EQ(events, (Events{"spectra", "trophy", "level up", "level-up tips", "character", "present tips",
                              "gift", "disappear"}));
    const auto& settings = *Tamsel::GameSettings::main;
    ASSERT_TRUE(settings.characters && settings.characters->size() > 1);
    // The list of characters starts at 0 and the log line counts levels from 1, so reaching level
    // 1 means entry 1 here and "level 2" in the log.
    EXPECT_EQ(shownCharacter, (*settings.characters)[1]);
    ASSERT_TRUE(settings.tutorialGiftAbilities);
    EXPECT_EQ(giftItems, settings.tutorialGiftAbilities->size());
    EXPECT_TRUE(SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_PLAYER_LEVEL_UP));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Character gained at level 2") != std::string::npos;
                            }),
              1);
}

TEST_F(ReturnTest, ASpectraThatKeepsTheLevel) {
    Start({.spectra = 3});
    ASSERT_TRUE(Run());
    // No level-up comes from a total of 3, so neither trophy nor bag may appear, even though the
    // hand-over carries rewards.
    EXPECT_EQ(events, (Events{"spectra", "disappear"}));
    EXPECT_TRUE(Cleared(ui->GetStageDescription(kPlayed)));
}

TEST_F(ReturnTest, ATimeoutWithAttemptsLeftWithersOnePetal) {
    Start({.cause = Cause::Timeout, .spectra = 3, .attemptsAfter = 1});
    auto leafShown = [this](int i) {
        const auto& leaf = gate->leafAnimations[static_cast<size_t>(i)];
        // Whether a leaf is drawn is told by its first child, not by the leaf object itself.
        return leaf->gameObject().transform().GetChild(0)->gameObject().activeSelf();
    };
    // One attempt is left after the stage, so there were two before it: leaves 0 and 1 are shown
    // and 2 is not. Three frames are enough to set up the gate but too early for the withering,
    // which then takes leaf 1 and spares leaf 0.
    world.Step(3);
    EXPECT_TRUE(leafShown(0) && leafShown(1)) << "the gate shows the attempts before this one";
    EXPECT_FALSE(leafShown(2));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(gate->leafAnimations[1]->GetCurrentAnimatorStateInfo(0).IsName("unfilled"));
    EXPECT_TRUE(gate->leafAnimations[0]->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_TRUE(gate->gameObject().activeSelf());
    EXPECT_FALSE(sawDisappear);
    EXPECT_TRUE(stage->backgroundEnabled);
    EXPECT_EQ(mode->renderTargets[0]->sharedMaterial(), mode->renderMaterials[0]);
    EXPECT_TRUE(mode->currentTrack) << "the garden's music stays";
}

TEST_F(ReturnTest, TheLastAttemptFadesTheGardenOutWithItsMusic) {
    // The tutorial set's garden ran out, so the first drawn set follows without a shuffle.
    Start({.cause = Cause::Timeout, .spectra = 0, .attemptsAfter = 0, .tutorialDone = false});
    const auto fading = mode->renderMaterials[1];
    double fadeStart = -1.0, fadeEnd = -1.0;
    // Run is written out here because the material must be looked at in every frame. The first and
    // last frame that use the fading material give the length of the fade.
    while (!Over() && Now() < 60.0) {
        Frame();
        if (mode->renderTargets[0]->sharedMaterial() == fading) {
            if (fadeStart < 0.0) {
                fadeStart = Now();
                EXPECT_FALSE(mode->currentTrack) << "the music goes with the garden";
            }
            fadeEnd = Now();
            EXPECT_LE(fading->GetFloat(static_cast<int>(LevelSelectGameMode::fadeID)), 1.0f);
        }
    }
    ASSERT_TRUE(Over());
    ASSERT_GE(fadeStart, 0.0) << "the fading material was used";
    EXPECT_NEAR(TimeOf("disappear"), fadeStart, 0.05) << "the gate goes as the fade starts";
    EXPECT_NEAR(fadeEnd - fadeStart, 3.0, 0.1);
    EXPECT_EQ(fading->GetFloat(static_cast<int>(LevelSelectGameMode::fadeID)), 1.0f);
    // The target goes back to its usual material after the fade, while the fading one keeps its
    // end value of 1.
    EXPECT_EQ(mode->renderTargets[0]->sharedMaterial(), mode->renderMaterials[0]);
    EXPECT_EQ(std::count(events.begin(), events.end(), "shuffle"), 0);
    // A new set of five fresh slots replaced the old one.
    ASSERT_EQ(mode->slotCount(), 5);
    for (const auto& s : mode->stages()) EXPECT_EQ(s->levelState->remainingAttempts, 5);
}

TEST_F(ReturnTest, AFullClearRevealsTheWonGardenLast) {
    Start({.spectra = 3, .othersCleared = true});
    // Every reel entry is a garden, so the shuffle wins one.
    Tamsel::ShuffleReward reward;
    // The profile has to be taken before Run, since `stage` points into the strip that the new set
    // rebuilds.
    reward.garden = stage->stageProfile;
    mode->generateShuffleRewards = std::vector<Tamsel::ShuffleReward>(7, reward);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(shuffleFullClear);
    ASSERT_EQ(std::count(events.begin(), events.end(), "shuffle"), 1);
    EXPECT_EQ(events.back(), "reward garden") << "the won garden is revealed last";
    // Slot 0 is the won garden; the strip stays on it.
    EXPECT_EQ(mode->slotCount(), 6);
    EXPECT_EQ(mode->backgroundCurrent, 0.0f);
    EXPECT_EQ(mode->backgroundTarget, 0.0f);
    EXPECT_TRUE(mode->focusRewardGardens.empty());
    // Two more seconds show that the strip rests on slot 0 and does not drift on to another target
    // once the sequence is over.
    world.StepSeconds(2.0);
    EXPECT_EQ(mode->backgroundCurrent, 0.0f);
}

// The sequence's waits count game time only while the game runs and no tip is open.
TEST_F(ReturnTest, PausesAndTipsStretchAWait) {
    Start({.cause = Cause::Undefined});
    // The return sequence is finished first, so that the routine below is the one thing waiting.
    ASSERT_TRUE(Run());
    struct Case {
        const char* name;
        // The table's lambdas capture nothing and so convert to plain function pointers.
        void (*hold)(bool on);
    };
    for (const Case& c : {Case{"a pause", [](bool on) { Tamsel::GameMode::main->SetGamePaused(on); }},
                          Case{"a tip", [](bool on) { Tamsel::ShowTipsText::tipsCount += on ? 1 : -1; }}}) {
        SCOPED_TRACE(c.name);
        bool done = false;
        const double start = Now();
        double end = 0.0;
        // The flags are passed as arguments and not captured: a coroutine keeps its arguments in
        // its own frame, while captures would vanish with this temporary lambda after the call.
        mode->StartRoutine([](bool* flag, double* when) -> engine::Routine {
            co_await LevelSelectGameMode::YieldTimeAndGamePause(2.0f);
            *flag = true;
            *when = engine::Time::unscaledTimeAsDouble();
        }(&done, &end));
        world.StepSeconds(0.5);
        c.hold(true);
        world.StepSeconds(1.0);
        c.hold(false);
        world.StepSeconds(1.0);
        EXPECT_FALSE(done) << "1.5 s of the 2 s have run";
        world.StepSeconds(1.0);
        ASSERT_TRUE(done);
        // 0.5 s run before the hold and 1.5 s after it make the 2 s of the wait; the held second
        // adds to them, giving 3 s on the unscaled clock.
        EXPECT_NEAR(end - start, 3.0, 0.1);
    }
}

TEST_F(ReturnTest, MusicChangesDuringAFadeMergeIntoOneSwitch) {
    Start({.cause = Cause::Undefined});
    ASSERT_TRUE(Run());
    Tamsel::BackgroundMusic* music = Tamsel::BackgroundMusic::main.get();
    ASSERT_NE(music, nullptr);
    // With the music switched off in the preferences nothing would play, and the checks below
    // would say nothing about merging.
    ASSERT_TRUE(Tamsel::Preferences::main()->bgmEnabled());
    const auto garden = engine::Assets::Load<Tamsel::MusicTrack>("sounds/music/Garden.asset.json");
    const auto menu = engine::Assets::Load<Tamsel::MusicTrack>("sounds/music/Menu.asset.json");
    ASSERT_TRUE(garden && menu);
    mode->FadeIntoTrack(garden);
    world.StepSeconds(1.0);
    ASSERT_EQ(music->musicTrack(), garden);
    ASSERT_TRUE(music->isPlaying());
    // Starting with the present track means back() is valid from the first comparison, and the
    // list grows just when the track changes.
    std::vector<std::shared_ptr<Tamsel::MusicTrack>> heard{music->musicTrack()};
    // Three requests arrive five frames apart, within one fade. The silence asked for in between
    // must not be heard: after the garden comes the menu track, once.
    mode->FadeIntoTrack(menu);
    world.Step(5);
    mode->FadeIntoTrack(nullptr);
    world.Step(5);
    mode->FadeIntoTrack(menu);
    for (int i = 0; i < 90; ++i) {
        world.Step();
        if (music->musicTrack() != heard.back()) heard.push_back(music->musicTrack());
    }
    EXPECT_EQ(heard, (std::vector<std::shared_ptr<Tamsel::MusicTrack>>{garden, menu}));
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
