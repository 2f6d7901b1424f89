// The tutorial mode: its three changed rules, the completion's grants and reports, the victory
// routine and the HUD's exit.

#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingAnalytics.h"
#include "SpineFixture.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/PaletteAsset.h"
#include "data/ProgressKey.h"
#include "data/SaveLinks.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/platform/PreferenceStore.h"
#include "game/SpawnPointBehaviour.h"
#include "game/TutorialGameMode.h"
#include "levelselect/LevelSelectGameMode.h"
#include "presentation/Palette.h"
#include "ui/PauseMenu.h"
#include "ui/UIBehaviour.h"
#include "world/SpectraBehaviour.h"

using Tamsel::ProgressKey;
using Tamsel::SaveState;
using Tamsel::TutorialGameMode;

namespace {

// Fixture with a small ability table, two gifts and a two-entry tutorial list, and with the save
// state cleared before each test. StartTutorial builds a running mode on top of it.
class Tutorial : public spine_test::SpineTest {
protected:
    Tutorial() {
        SaveState::Clear();
        auto& settings = *registry->gameSettings;
        // The shipped table: the first spectra makes level 1.
        settings.spectraLevelOverrides = {1, 1};
        registry->stageSelectScene.path = "scenes/LevelSelect";
        // The second number is the fragment count that one use needs. The completion gives exactly
        // that many, so the tests expect 3 fragments of the first gift and 5 of the second.
        gifts = {MakeAbility(0xA1, 3), MakeAbility(0xA2, 5)};
        settings.abilities = gifts;
        // The second gift twice would be a content slip; the unknown and empty ones are skipped.
        settings.tutorialGiftAbilities =
            std::vector<std::shared_ptr<Tamsel::Ability>>{gifts[0], nullptr, MakeAbility(0xBAD, 7), gifts[1]};
        profile = std::make_shared<Tamsel::StageProfile>();
        profile->levelID = Tamsel::IntHash(0x7A5E0001);
        profile->isTutorial = true;
        // The profile stands second behind an empty one. Numbers count from 1, so the reported
        // tutorial number is 2, which can't be mistaken for a default.
        registry->tutorialStageProfiles = {std::make_shared<Tamsel::StageProfile>(), profile};
        registry->levelUITemplate =
            engine::Assets::Load<engine::Template>("templates/ui/LevelUI.template.json");
    }
    // The selection is static and would otherwise carry this test's stage into the next mode that
    // is created.
    ~Tutorial() override { Tamsel::GameMode::selection = Tamsel::GameMode::GameSelection(); }

    static std::shared_ptr<Tamsel::Ability> MakeAbility(int32_t id, int requirement) {
        auto a = std::make_shared<Tamsel::Ability>();
        a->id = Tamsel::IntHash(id);
        a->requirement = requirement;
        return a;
    }
    TutorialGameMode* StartTutorial() {
        auto* point = engine::SceneObject::Create("Spawn")->AddComponent<Tamsel::SpawnPointBehaviour>();
        point->SetPosition({2.0f, 6.0f});
        // The fields are set in the callback because the mode needs its spawn point, profile and
        // palette during creation and scene start. The step after it runs that start.
        TutorialGameMode* mode = CreateMode<TutorialGameMode>("Tutorial", [&](TutorialGameMode& m) {
            m.spawnPoint = point;
            m.DEBUG_stageProfile = profile;
            m.levelPalette = std::make_shared<Tamsel::PaletteAsset>();
        });
        world.Step();
        return mode;
    }
    // Gives a new object on each call, so a test that collects twice hands over two different
    // spectra.
    Tamsel::SpectraBehaviour* Spectra() {
        return engine::SceneObject::Create("Spectra")->AddComponent<Tamsel::SpectraBehaviour>();
    }

    std::vector<std::shared_ptr<Tamsel::Ability>> gifts;
    std::shared_ptr<Tamsel::StageProfile> profile;
};

TEST_F(Tutorial, OnlyTheFirstTutorialCannotBePausedAndNoTutorialPausesWithTheApplication) {
    for (const bool completedBefore : {false, true}) {
        // The flag must be set before the mode starts, so each run clears the record, sets it if
        // needed and only then creates its tutorial.
        SaveState::Clear();
        if (completedBefore) SaveState::main()->progress.Achieve(ProgressKey::FIRST_TUTORIAL_COMPLETE);
        TutorialGameMode* mode = StartTutorial();
        ASSERT_EQ(TutorialGameMode::main.get(), mode);
        EXPECT_EQ(mode->isFirstTutorial(), !completedBefore);
        EXPECT_EQ(mode->isGamePausable(), completedBefore);
        EXPECT_FALSE(mode->isCrystalComboEnabled()) << "pods give no crystal combo";
        EXPECT_TRUE(mode->palette) << "made from the level palette when the scene loads";

        mode->OnApplicationPause(true);
        // Two steps give a pause or a menu that opens a frame late the chance to appear. The
        // second run matters most here: pausing is allowed in it, and leaving the application
        // still doesn't pause.
        world.Step(2);
        EXPECT_FALSE(mode->gamePaused()) << "leaving the application never pauses a tutorial";
        EXPECT_TRUE(engine::FindObjectsOfType<Tamsel::PauseMenu>().empty());
        mode->OnApplicationPause(false);
        // Removed at once and not at the next step, because the following run creates its own mode
        // straight away and expects it to become main.
        engine::Object::DestroyImmediate(&mode->gameObject());
    }
}

TEST_F(Tutorial, TheStartPlacesTheCameraSpawnsThePlayerAndReportsTheTutorialsNumber) {
    auto* sink = engine::SceneObject::Create("Sink")->AddComponent<spine_test::RecordingAnalytics>();
    Tamsel::GameAnalyticsInterface::main = sink;
    TutorialGameMode* mode = StartTutorial();
    EXPECT_EQ(mode->tutorialNumber(), 2) << "the second entry of the tutorial list";
    EXPECT_NE(std::find(sink->reports.begin(), sink->reports.end(), "TutorialStart 2"), sink->reports.end());
    EXPECT_TRUE(mode->isSpawningPlayer());
    // One second is inside the 1.5 s wait, so the player must still be on the way.
    world.StepSeconds(1.0);
    EXPECT_TRUE(mode->isSpawningPlayer()) << "the spawn waits 1.5 s";
}

TEST_F(Tutorial, CompletingTheFirstTutorialGivesOneSpectraAndOneUseOfEachGiftAndNothingElse) {
    // The gift depends on the new total being exactly level 1 with nothing into it. With the
    // overrides {1, 1} level 1 begins at 1 spectra, so the first one meets the condition. These
    // two checks stop the test early if the level table changes.
    ASSERT_EQ(registry->gameSettings->CalculateSpectraLevel(1).level, 1);
    ASSERT_EQ(registry->gameSettings->CalculateSpectraLevel(1).currentSpectra, 0);
    auto* sink = engine::SceneObject::Create("Sink")->AddComponent<spine_test::RecordingAnalytics>();
    Tamsel::GameAnalyticsInterface::main = sink;
    // The record's own reports reach the sink as the shipped sink links them.
    const Tamsel::SaveLinks links = Tamsel::SaveLinks::main();
    // The links are static and these lambdas hold the local sink, so a copy of the old links is
    // taken first and put back before the test ends.
    Tamsel::SaveLinks::main().onTutorialFlag = [sink](ProgressKey key) { sink->OnTutorialFlag(key); };
    Tamsel::SaveLinks::main().onSpiceGet = [sink](const Tamsel::Ability& a) { sink->OnSpiceGet(a); };
    // Emptied, so changes of the fragment count add no reports to the list compared below.
    Tamsel::SaveLinks::main().onFragmentAlter = {};
    SaveState::main()->levelStates.emplace_back(Tamsel::LevelState(Tamsel::IntHash(0x1)));
    SaveState::main()->levelStates.back()->spectraCollected = true;  // a garden already won
    TutorialGameMode* mode = StartTutorial();
    // Drops what the start reported, so the comparison covers the completion alone.
    sink->reports.clear();

    engine::LogCapture log;
    mode->OnCollectSpectra(Spectra());
    const SaveState& record = *SaveState::main();
    EXPECT_TRUE(record.progress.IsAchieved(ProgressKey::FIRST_TUTORIAL_COMPLETE));
    EXPECT_EQ(record.inventory.spectra, 1);
    EXPECT_EQ(record.inventory.GetAbilityFragments(Tamsel::IntHash(0xA1)), 3);
    EXPECT_EQ(record.inventory.GetAbilityFragments(Tamsel::IntHash(0xA2)), 5);
    EXPECT_EQ(record.inventory.GetAbilityFragments(Tamsel::IntHash(0xBAD)), 0)
        << "unknown to the ability table";
    // Exactly two entries: the null gift and the unknown one leave no empty record behind.
    EXPECT_EQ(record.inventory.abilities.size(), 2u);
    EXPECT_EQ(record.inventory.seed, 0);
    EXPECT_EQ(record.inventory.pollen, 0);
    EXPECT_EQ(record.inventory.crystal, 0);
    EXPECT_TRUE(mode->levelState()->spectraCollected);
    EXPECT_EQ(Tamsel::LevelSelectGameMode::anim.stageEndCause,
              Tamsel::LevelSelectGameMode::StageEnd::CollectedSpectra);
    EXPECT_TRUE(log.Contains("TUTORIAL COUNT: 1")) << "slots with their spectra collected";

    // The flag as it is achieved, the two gifts as they are entered, the level-up, then the
    // completion with the count.
    const std::vector<std::string> expected = {
        "TutorialFlag " + std::to_string(static_cast<int>(ProgressKey::FIRST_TUTORIAL_COMPLETE)), "SpiceGet",
        "SpiceGet", "LevelUp 1", "TutorialComplete 2 1"};
    // The whole list is compared, so an extra, missing or reordered report fails. In the last
    // entry 2 is the tutorial's number and 1 the count from the log.
    EXPECT_EQ(sink->reports, expected);
    Tamsel::SaveLinks::main() = links;

    // No step lies between the collection and this read, so the save must happen inside
    // OnCollectSpectra.
    const std::string stored = engine::PreferenceStore::Get().GetString("TAMSEL_LOCAL_SAVE_STATE");
    EXPECT_NE(stored.find("<spectra>1</spectra>"), std::string::npos) << "saved at once";
}

TEST_F(Tutorial, ASecondSpectraRunsTheCompletionAgainWithoutASecondGift) {
    // Level 2 begins at 4 spectra, so a total of 2 is level 1 with 1 into it. The assertion keeps
    // the test meaningful: if 2 met the gift condition, a second gift would be right.
    const Tamsel::SpectraLevelInfo two = registry->gameSettings->CalculateSpectraLevel(2);
    ASSERT_FALSE(two.level == 1 && two.currentSpectra == 0);
    TutorialGameMode* mode = StartTutorial();
    mode->OnCollectSpectra(Spectra());
    mode->OnCollectSpectra(Spectra());
    EXPECT_EQ(SaveState::main()->inventory.spectra, 2);
    // Still 3 and not 6, although the spectra itself was counted a second time.
    EXPECT_EQ(SaveState::main()->inventory.GetAbilityFragments(Tamsel::IntHash(0xA1)), 3)
        << "2 spectra is no longer level 1 with none into it";
}

TEST_F(Tutorial, AnInventoryWithSpectraAlreadyGetsNoGift) {
    // 4 and the new one make 5, which is level 2 with 1 into it. The gift is refused by the total,
    // even though no tutorial was completed before.
    SaveState::main()->inventory.spectra = 4;
    TutorialGameMode* mode = StartTutorial();
    mode->OnCollectSpectra(Spectra());
    EXPECT_EQ(SaveState::main()->inventory.spectra, 5);
    EXPECT_TRUE(SaveState::main()->inventory.abilities.empty());
}

TEST_F(Tutorial, TheResultOpensInTutorialModeThreeRealSecondsLaterAndPausesTheGame) {
    TutorialGameMode* mode = StartTutorial();
    engine::LogCapture log;
    mode->OnCollectSpectra(Spectra());
    // The two waits end at 2.9 s and 3.1 s and so bracket the delay of three seconds.
    world.StepSeconds(2.9);
    EXPECT_FALSE(mode->gamePaused());
    world.StepSeconds(0.2);
    EXPECT_TRUE(mode->gamePaused());
    EXPECT_TRUE(log.Contains("Stage won (tutorial)"));
}

TEST_F(Tutorial, TheHudsExitLeavesThroughTheTutorialsNextStage) {
    TutorialGameMode* mode = StartTutorial();
    ASSERT_TRUE(Tamsel::UIBehaviour::main) << "the HUD comes from the registry when the scene has none";
    // The scene has no HUD of its own. The one used here is made from the fixture's level UI
    // template, so the exit needs that template in the registry.
    Tamsel::UIBehaviour::main->OnExitGame();
    EXPECT_TRUE(mode->isLoadingScene());
}

}  // namespace
