/*
 * Tests the pause menu against a live game mode: language stepping, volume sliders, windows opened
 * from its buttons, and leaving or restarting a stage. The menu acts on shared state, namely the
 * preferences, the registry and the running mode, and the assertions read the results there. One
 * fixture uses a plain mode and builds the menu on an inactive object, so that switching it on is
 * the moment of opening. The other uses a timed stage with a save slot, to see what restart and
 * exit do to that slot.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationDictionary.h"
#include "foundation/LocalizedText.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "ui/PauseMenu.h"

using spine_test::SpineTest;
using Tamsel::PauseMenu;

namespace {

// StepLanguage is called directly on a plain list, without a scene or a menu.
TEST(PauseMenuLanguages, StepsWrapAndALanguageOutsideTheListCountsAsTheFirst) {
    const std::vector<std::string> list = {"A", "B", "C"};
    struct Case {
        const char* current;  // null: no name
        int step;
        const char* expected;
    };
    // With three entries, C is index 2: one step forward wraps to A. X is not in the list and
    // counts as index 0, so +1 gives B and -1 wraps to C. A missing name behaves the same.
    const Case cases[] = {{"C", 1, "A"}, {"C", -1, "B"}, {"A", -1, "C"},   {"B", 1, "C"},
                          {"X", 1, "B"}, {"X", -1, "C"}, {nullptr, 1, "B"}};
    for (const Case& c : cases) {
        // The name is a local variable because StepLanguage takes a pointer to it, and null stands
        // for no name at all.
        const std::string name = c.current ? c.current : "";
        const std::string* got = PauseMenu::StepLanguage(list, c.current ? &name : nullptr, c.step);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected) << (c.current ? c.current : "none") << " " << c.step;
    }
    // An empty list offers nothing to step to, so the result is null and callers have to check for
    // it.
    EXPECT_EQ(PauseMenu::StepLanguage({}, nullptr, 1), nullptr);
}

class PauseMenuTest : public SpineTest {
protected:
    void SetUp() override {
        // Twenty frames make one second.
        world.clock().SetStep(0.05);
        registry->stageSelectScene.path = "scenes/SandboxStageB.scene.json";
        mode = CreateMode();
        world.Step();
    }
    // A menu whose sliders count three steps (so a stored 0.4 shows as 1 of 3), with a
    // window template for the credits entry.
    PauseMenu* OpenMenu() {
        engine::SceneObject* o = engine::SceneObject::Create("Pause Menu");
        // Kept inactive while it is assembled. Otherwise the menu would be enabled before its
        // sliders, listener and template are set.
        o->SetActive(false);
        auto* menu = o->AddComponent<PauseMenu>();
        for (engine::Ref<engine::Slider>* s : {&menu->sfxSlider, &menu->bgmSlider}) {
            auto* slider = engine::SceneObject::Create("Slider", o)->AddComponent<engine::Slider>();
            slider->maxValue = 3;
            slider->wholeNumbers = true;
            // Starts at the far end, so a slider that shows 1 after opening must have been moved
            // there by the menu.
            slider->valueValue = 3;
            *s = slider;
        }
        // Wired before the menu is switched on, so if opening moved the slider as a player does,
        // the preference would be written and the test would notice.
        menu->sfxSlider->onValueChanged.Add(
            [menu](float) { menu->OnChangeSFXVolume(menu->sfxSlider.get()); });
        menu->ShowCreditsTemplate =
            engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Credits"})"));
        o->SetActive(true);
        return menu;
    }
    // The raw stored text. Comparing it before and after an action reveals a changed write
    // whatever field it touched.
    static std::string Stored() { return engine::PreferenceStore::Get().GetString(Tamsel::Preferences::Key); }

    Tamsel::GameMode* mode = nullptr;
};

TEST_F(PauseMenuTest, OpeningShowsTheStoredVolumesWithoutWritingThemAgain) {
    Tamsel::Preferences::main()->sfxVolume = 0.4f;
    Tamsel::Preferences::main()->bgmVolume = 1.0f;
    ASSERT_TRUE(Tamsel::Preferences::Save(true));
    const std::string before = Stored();
    PauseMenu* menu = OpenMenu();
    // 0.4 x 3 = 1.2, which whole numbers turn into 1. Written back, that would become 1/3 and the
    // player's 0.4 would be lost just by opening the menu.
    EXPECT_FLOAT_EQ(menu->sfxSlider->value(), 1.0f) << "0.4 of three steps";
    EXPECT_FLOAT_EQ(Tamsel::Preferences::main()->sfxVolume, 0.4f);
    EXPECT_EQ(Stored(), before);

    // The player's own move is stored.
    menu->sfxSlider->SetValue(2.0f);
    // A move to step 2 of 3 is stored as the fraction 2/3, not as the step number.
    EXPECT_FLOAT_EQ(Tamsel::Preferences::main()->sfxVolume, 2.0f / 3.0f);
    EXPECT_NE(Stored(), before);
}

TEST_F(PauseMenuTest, ALanguageStepKeepsTheValuesOfShownTexts) {
    registry->localizationDictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
        "localization/LocalizationDictionary.asset.json");
    Tamsel::GameSettings::main->selectableLanguage = {"English", "日本語"};
    engine::SceneObject* label = engine::SceneObject::Create("Cooldown");
    auto* text = label->AddComponent<engine::Text>();
    auto* localized = label->AddComponent<Tamsel::LocalizedText>();
    localized->SetKey(Tamsel::LocalizationKey::LIGHTCATCHER_MENU_COOLDOWN);
    // The value fills the gap in the localized sentence. The language steps below pass no value,
    // so the component has to remember 12:34 to build the sentence again in the other language.
    localized->Apply(mode->language(), {"12:34"});
    EXPECT_EQ(text->text, "Ready again in 12:34");
    PauseMenu* menu = OpenMenu();
    menu->OnNextLanguage();
    EXPECT_EQ(mode->language(), 1) << "English to the next selectable language";
    EXPECT_EQ(text->text, "あと 12:34 でつかえます");
    menu->OnPreviousLanguage();
    EXPECT_EQ(mode->language(), 0);
    EXPECT_EQ(text->text, "Ready again in 12:34");

    // No selectable language: nothing changes.
    Tamsel::GameSettings::main->selectableLanguage.clear();
    menu->OnNextLanguage();
    // With an empty list there is no language to step to, so the mode keeps index 0.
    EXPECT_EQ(mode->language(), 0);
}

TEST_F(PauseMenuTest, AWindowsButtonComesBackOnlyOnceTheWindowIsGone) {
    PauseMenu* menu = OpenMenu();
    auto* button = engine::SceneObject::Create("Credits Button")->AddComponent<engine::Button>();
    menu->OnCredits(button);
    // The button is blocked as soon as its window opens, which keeps a second press from opening
    // another.
    EXPECT_FALSE(button->interactable());
    engine::SceneObject* window = nullptr;
    // The menu hands out no pointer to the window, so it is looked up by name among the root
    // objects, with or without the clone suffix.
    for (engine::SceneObject* o : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (o->name() == "Credits(Clone)" || o->name() == "Credits") window = o;
    ASSERT_TRUE(window);
    // Three frames with the window still there show that the button waits for the window and not
    // for time to pass.
    world.Step(3);
    EXPECT_FALSE(button->interactable());
    engine::Object::Destroy(window);
    // Destruction happens at the end of a frame, so the menu can notice the missing window only in
    // the frame after it. One step would not be enough.
    world.Step(2);
    EXPECT_TRUE(button->interactable());

    // The free-play list waits the same way.
    menu->InfinitePlayMenuTemplate =
        engine::Assets::Load<engine::Template>("templates/ui/InfinitePlayMenu.template.json");
    ASSERT_TRUE(menu->InfinitePlayMenuTemplate);
    menu->OnInfinitePlay(button);
    EXPECT_FALSE(button->interactable());
}

TEST_F(PauseMenuTest, ExitWithoutAPlayableStageLoadsTheStageSelect) {
    PauseMenu* menu = OpenMenu();
    // The mode here is a plain GameMode with no stage behind it. Restart has nothing to load and
    // does nothing, while exit still goes to the stage select scene.
    menu->OnRestartGame();
    EXPECT_FALSE(mode->isLoadingScene()) << "no stage to restart";
    menu->OnExitGame();
    EXPECT_TRUE(mode->isLoadingScene());
}

}  // namespace

namespace {

// A timed stage on a save slot whose game-over position is set.
class PauseMenuStage : public SpineTest {
protected:
    void SetUp() override {
        world.clock().SetStep(0.05);
        registry->stageSelectScene.path = "scenes/SandboxStageB.scene.json";
        Tamsel::SaveState::Clear();
        Tamsel::LevelState slot(Tamsel::IntHash(0x55));
        slot.remainingAttempts = 3;
        // The slot and its selection have to exist before the mode is created, since the mode
        // looks up its level state from them.
        Tamsel::SaveState::main()->levelStates.assign(1, slot);
        Tamsel::GameMode::selection.levelStateIndex = 0;
        auto* variation =
            engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        mode = CreateMode<Tamsel::LevelGameMode>(
            "Mode", [&](Tamsel::LevelGameMode& m) { m.variations.emplace_back(variation); });
        world.Step();
        ASSERT_TRUE(mode->levelState());
        // A position other than zero, so that clearing it to (0, 0) can be seen.
        mode->levelState()->SetGameOverPosition({4.0f, -2.0f});
        menu = engine::SceneObject::Create("Pause Menu")->AddComponent<PauseMenu>();
    }
    // The selection is static, so index 0 would otherwise carry over into later tests.
    void TearDown() override { Tamsel::GameMode::selection.levelStateIndex = -1; }

    Tamsel::LevelGameMode* mode = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuStage, RestartAndExitClearTheGameOverPositionBeforeTheSceneChanges) {
    menu->OnRestartGame();
    EXPECT_EQ(mode->levelState()->gameOverPosition, engine::Vector2(0.0f, 0.0f));

    // Restart has just cleared the position, so it is set again to give exit something of its own
    // to clear.
    mode->levelState()->SetGameOverPosition({4.0f, -2.0f});
    // Read after the restart, so the single attempt lost below belongs to the exit alone.
    const int attempts = mode->levelState()->remainingAttempts;
    menu->OnExitGame();
    EXPECT_EQ(mode->levelState()->gameOverPosition, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(mode->levelState()->remainingAttempts, attempts - 1) << "the stage's exit hook ran";
    EXPECT_TRUE(mode->isLoadingScene());
}

}  // namespace
