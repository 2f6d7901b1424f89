/*
 * Runs the pause menu's handlers, which look up the current game mode at each call and skip it
 * when there is none. Volumes go from the preferences to the sliders once, then from each slider
 * move to the mode. A language step picks a name from the settings' list, turns it into a code and
 * applies it to the texts. The windows share one opener, whose routine gives the pressed button
 * back once the window is gone.
 */
#include "ui/PauseMenu.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/CLog.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Localization.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "ui/MenuUIBehaviour.h"

namespace Tamsel {
namespace {

// Gives the slider's share of its maximum, the inverse of the scaling in OnEnable: with maxValue
// 10, a stored 0.5 sets the slider to 5, and 5 comes back as 0.5. A maximum of zero or less gives
// 0 instead of dividing.
float Normalised(const engine::Slider& s) {
    return s.maxValue > 0.0f ? s.value() / s.maxValue : 0.0f;
}

void ClearGameOverPosition(PlayableGameMode& mode) {
    if (LevelState* state = mode.levelState()) state->SetGameOverPosition({0.0f, 0.0f});
}

}  // namespace

void PauseMenu::SetAroundStatus(bool a_open) {
    OverlayMenu::SetAroundStatus(a_open);
    if (MenuUIBehaviour* old = MenuUIBehaviour::main.get()) old->EnableStaticText(!a_open);
}

void PauseMenu::OnEnable() {
    OverlayMenu::OnEnable();
    // The flag goes up before the preferences are looked for, so the sliders are filled at the
    // first activation or not at all; later activations leave them as they are.
    if (slidersSet_) return;
    slidersSet_ = true;
    const Preferences* preferences = Preferences::main();
    if (!preferences) return;
    // The change handlers return early while this is true. It has to be lowered again afterwards,
    // or the player's own moves would be ignored.
    forceApplyVolumeState = true;
    if (engine::Slider* s = sfxSlider.get()) s->SetValue(preferences->sfxVolume * s->maxValue);
    if (engine::Slider* s = bgmSlider.get()) s->SetValue(preferences->bgmVolume * s->maxValue);
    forceApplyVolumeState = false;
}

void PauseMenu::OnChangeSFXVolume(engine::Slider* slider) {
    GameMode* mode = GameMode::main.get();
    if (forceApplyVolumeState || !mode || !slider) return;
    mode->SetSFXVolume(Normalised(*slider));
}

void PauseMenu::OnChangeBGMVolume(engine::Slider* slider) {
    GameMode* mode = GameMode::main.get();
    if (forceApplyVolumeState || !mode || !slider) return;
    mode->SetBGMVolume(Normalised(*slider));
}

void PauseMenu::Update() {
    LocalizableBase* header = LegalTextHeader.get();
    if (!header || !Localization::hasDictionary()) return;
    // The header's parent is switched, not the header alone, so the whole entry comes and goes
    // with its text.
    engine::SceneObject* entry = header->gameObject().parent();
    if (!entry) return;
    const int language = GameMode::main ? GameMode::main->language() : 0;
    bool shown = false;
    // A failed lookup, whether a false result or an exception, counts as no text, so the entry is
    // hidden.
    try {
        shown = Localization::GetText(header->key(), language, nullptr);
    } catch (const std::exception&) {
        shown = false;
    }
    // Only the languages that have a legal text show the entry.
    if (entry->activeSelf() != shown) entry->SetActive(shown);
}

const std::string* PauseMenu::StepLanguage(const std::vector<std::string>& selectable,
                                           const std::string* currentName, int step) {
    const int n = static_cast<int>(selectable.size());
    if (n == 0) return nullptr;
    int i = 0;
    if (currentName) {
        // A name that is not in the list leaves i at 0, so a step of 1 then gives the second
        // entry, not the first.
        const auto it = std::find(selectable.begin(), selectable.end(), *currentName);
        if (it != selectable.end()) i = static_cast<int>(it - selectable.begin());
    }
    // The remainder of a negative number is negative or zero in C++, hence the added n: with three
    // entries, stepping -1 from 0 gives (-1 + 3) % 3 = 2, the last one, and stepping 1 from 2
    // gives 0.
    i = ((i + step) % n + n) % n;
    // Points into the caller's vector, so the result is good only while that vector stands
    // unchanged.
    return &selectable[static_cast<size_t>(i)];
}

void PauseMenu::StepLanguage(int step) {
    GameMode* mode = GameMode::main.get();
    if (!mode || !GameSettings::main) return;
    const std::vector<std::string>& selectable = GameSettings::main->selectableLanguage;
    const auto& names = Localization::languageNames();
    const int current = mode->language();
    // The language code is an index into the names; one out of range or without a name becomes
    // null, which the static StepLanguage counts as the first entry.
    const std::string* currentName =
        current >= 0 && current < static_cast<int>(names.size()) && names[current]
            ? &*names[static_cast<size_t>(current)]
            : nullptr;
    const std::string* next = StepLanguage(selectable, currentName, step);
    if (!next) {
        static bool warned = false;
        if (!warned) CLog::LogWarning("The tuning asset offers no selectable language; the language stays");
        warned = true;
        return;
    }
    mode->SetLanguage(Localization::GetLanguageCodeFromName(*next));
    // Every shown text again in the new language, counters and timers with their values.
    const int language = mode->language();
    for (LocalizableBase* text : engine::FindObjectsOfType<LocalizableBase>())
        text->ApplyWithLastReplaceTexts(language);
}

void PauseMenu::OnNextLanguage() {
    StepLanguage(1);
}

void PauseMenu::OnPreviousLanguage() {
    StepLanguage(-1);
}

void PauseMenu::OnRestartGame() {
    PlayableGameMode* mode = PlayableGameMode::main.get();
    if (!mode) return;
    ClearGameOverPosition(*mode);
    mode->RestartStage();
}

void PauseMenu::OnExitGame() {
    if (PlayableGameMode* playable = PlayableGameMode::main.get()) {
        ClearGameOverPosition(*playable);
        playable->OnExitGame();
    }
    // Looked up apart from the playable mode, so the stage select loads even when there is no
    // playable mode to leave.
    if (GameMode* mode = GameMode::main.get()) mode->LoadStageSelect();
}

void PauseMenu::OpenWindow(const std::shared_ptr<engine::Template>& t, engine::Button* button,
                           const char* what) {
    if (!t) {
        CLog::LogWarning(fmt::format("The pause menu has no {} window", what));
        return;
    }
    engine::SceneObject* window = engine::Instantiate(*t);
    // Returning before the button is disabled keeps it usable, since no routine would be there to
    // enable it again.
    if (!window) return;
    // One window at a time from each entry: its button waits until the window is gone.
    if (button) button->SetInteractable(false);
    StartRoutine(WindowRoutine(window, button));
}

// Checks once a frame. The parameters are Refs because window and button may be destroyed between
// frames: the loop ends when the window's Ref turns empty, and a button already gone is skipped.
engine::Routine PauseMenu::WindowRoutine(engine::Ref<engine::SceneObject> window,
                                         engine::Ref<engine::Button> button) {
    while (window) co_await engine::NextFrame{};
    if (engine::Button* b = button.get()) b->SetInteractable(true);
}

void PauseMenu::OnHowToPlay(engine::Button* button) {
    OpenWindow(tipsMenuTemplate, button, "how-to-play");
}

void PauseMenu::OnCredits(engine::Button* button) {
    OpenWindow(ShowCreditsTemplate, button, "credits");
}

void PauseMenu::OnLegal(engine::Button* button) {
    OpenWindow(LegalMenuTemplate, button, "legal");
}

void PauseMenu::OnInfinitePlay(engine::Button* button) {
    OpenWindow(InfinitePlayMenuTemplate, button, "infinite-play");
}

void PauseMenu::OnPrivacyButton() {
    // On the game mode, so the question outlives the menu.
    if (GameMode* mode = GameMode::main.get()) mode->StartRoutine(Preferences::AnalyticsPermissionPopup());
}

ENGINE_REGISTER(PauseMenu, OverlayMenu) {
    type.Field("sfxSlider", &PauseMenu::sfxSlider);
    type.Field("bgmSlider", &PauseMenu::bgmSlider);
    type.Field("tipsMenuTemplate", &PauseMenu::tipsMenuTemplate);
    type.Field("ShowCreditsTemplate", &PauseMenu::ShowCreditsTemplate);
    type.Field("LegalMenuTemplate", &PauseMenu::LegalMenuTemplate);
    type.Field("InfinitePlayMenuTemplate", &PauseMenu::InfinitePlayMenuTemplate);
    type.Field("LegalTextHeader", &PauseMenu::LegalTextHeader);
    type.Method("OnChangeSFXVolume", &PauseMenu::OnChangeSFXVolume);
    type.Method("OnChangeBGMVolume", &PauseMenu::OnChangeBGMVolume);
    type.Method("OnNextLanguage", &PauseMenu::OnNextLanguage);
    type.Method("OnPreviousLanguage", &PauseMenu::OnPreviousLanguage);
    type.Method("OnRestartGame", &PauseMenu::OnRestartGame);
    type.Method("OnExitGame", &PauseMenu::OnExitGame);
    type.Method("OnHowToPlay", &PauseMenu::OnHowToPlay);
    type.Method("OnCredits", &PauseMenu::OnCredits);
    type.Method("OnLegal", &PauseMenu::OnLegal);
    type.Method("OnInfinitePlay", &PauseMenu::OnInfinitePlay);
    type.Method("OnPrivacyButton", &PauseMenu::OnPrivacyButton);
}

}  // namespace Tamsel
