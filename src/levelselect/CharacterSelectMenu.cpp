/*
 * Builds one card per unlocked character by cloning a hidden template, slides the strip by pointer
 * and stores the character whose toggle is chosen. OnEnable builds the cards, Update places them,
 * and a card's OnSelect comes back through OnApplyCharacter. Positions are counted in cards:
 * dragOffset is the resting or settling position, dragTarget the card to settle on. A card's index
 * points into unlockedCharacters, so that list and the cards must be rebuilt together.
 */
#include "levelselect/CharacterSelectMenu.h"

#include <algorithm>
#include <cmath>

#include "data/Character.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMode.h"
#include "levelselect/CharacterSelectOption.h"
#include "presentation/InputStream.h"
#include "ui/HudComponent.h"
#include "ui/ToggleAnimatorButton.h"

namespace Tamsel {

void CharacterSelectMenu::Awake() {
    if (characterSelect && characterSelect->gameObject().activeSelf())
        characterSelect->gameObject().SetActive(false);
}

void CharacterSelectMenu::OnEnable() {
    // The flag outlives disabling, so enabling the menu again does not raise the pause counter a
    // second time.
    if (!built_) {
        built_ = true;
        InputStream::IncrementPauseCounter();
        holdsFeed_ = true;
    }
    NavigatedMenuBehaviour::OnEnable();
    if (characterOptions.empty()) BuildCards();
}

void CharacterSelectMenu::BuildCards() {
    for (const auto& card : characterOptions)
        if (card) engine::Object::Destroy(&card->gameObject());
    characterOptions.clear();
    const SaveState* record = SaveState::main();
    unlockedCharacters =
        record ? record->inventory.unlockedCharacters() : std::vector<std::shared_ptr<Character>>{};
    const Preferences* prefs = Preferences::main();
    const std::shared_ptr<Character> selected = prefs ? prefs->GetSelectedCharacter() : nullptr;
    // While this is set, OnApplyCharacter returns at once, so setting the toggles below cannot
    // store a choice.
    ignoreToggleInput = true;
    int remembered = 0;
    CharacterSelectOption* model = characterSelect.get();
    const float width = model && model->rectTransform() ? model->rectTransform()->rect().width : 0.0f;
    for (size_t i = 0; model && i < unlockedCharacters.size(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(&model->gameObject(), model->gameObject().parent());
        CharacterSelectOption* card = copy ? copy->GetComponent<CharacterSelectOption>() : nullptr;
        if (!card) continue;
        if (!copy->activeSelf()) copy->SetActive(true);
        card->characterSelectMenu = this;
        card->index = static_cast<int>(i);
        const bool on = selected && unlockedCharacters[i] == selected;
        if (on) remembered = static_cast<int>(i);
        if (ToggleAnimatorButton* t = card->toggle.get()) {
            t->SetIsOn(on);
            // The chosen card's toggle is locked, so the current choice cannot simply be switched
            // off.
            t->SetInteractable(!on);
        }
        card->Init(unlockedCharacters[i].get());
        if (engine::RectTransform* r = card->rectTransform())
            r->anchoredPosition.x = width * (static_cast<float>(i) - dragOffset);
        characterOptions.emplace_back(card);
    }
    // The strip opens on the stored character, or on the first card when none is stored or it is
    // not unlocked.
    dragTarget = remembered;
    dragOffset = static_cast<float>(remembered);
    ignoreToggleInput = false;
    syncToggleAnimators_ = true;
}

void CharacterSelectMenu::Update() {
    const int n = static_cast<int>(characterOptions.size());
    if (n == 0) return;
    if (syncToggleAnimators_) {
        // The cards' animators start after the cards were set up: give them their toggles' state.
        syncToggleAnimators_ = false;
        for (const auto& card : characterOptions)
            if (card && card->toggle && card->toggle->animator)
                card->toggle->animator->SetBool(ToggleAnimatorButton::IsOnParameter, card->toggle->isOn());
    }
    const float side = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    const float x = engine::Input::mousePosition().x;
    const float dt = engine::Time::unscaledDeltaTime();
    float a = dragOffset;
    if (engine::Input::GetMouseButtonDown(0)) downPos = x;
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (engine::Input::GetMouseButton(0) || up) {
        // The drag as a share of the longer screen side, positive to the right. dragOffset stays
        // put while the button is held, so the position comes from the whole drag and is committed
        // only on release. With four cards, dragOffset 1 and a 120 pixel drag left on a 2000 pixel
        // side, b is -0.06 and a is 1 + 0.15 = 1.15.
        const float b = side > 0.0f ? (x - downPos) / side : 0.0f;
        a = std::clamp(dragOffset - 2.5f * b, 0.0f, static_cast<float>(n - 1));
        if (up) {
            int c = static_cast<int>(std::nearbyint(a));
            // Only a short press that would fall back to the same card counts as a flick; a drag
            // that already rounds to another card is not moved on further. In the example 1.15
            // rounds to 1, and -0.06 is past the flick distance, so the target becomes 2.
            if (c == dragTarget && pressDuration <= FlickDuration) {
                if (b > FlickDistance) --c;
                if (b < -FlickDistance) ++c;
                c = std::clamp(c, 0, n - 1);
            }
            dragTarget = c;
            dragOffset = a;
        }
        pressDuration += dt;
    } else {
        const float target = static_cast<float>(dragTarget);
        // The step is a share of the remaining gap: at 60 frames a second a gap of 1 closes by 0.5
        // * 50 / 60, about 42 percent, and gaps under 0.3 by 25 percent. The clamp to 1 below
        // stops a long frame from overshooting the target.
        const float t = std::clamp(std::abs(target - dragOffset), 0.3f, 0.5f) * 50.0f * dt;
        dragOffset += (target - dragOffset) * std::clamp(t, 0.0f, 1.0f);
        a = dragOffset;
        pressDuration = 0.0f;
    }
    const CharacterSelectOption* model = characterSelect.get();
    const float width = model && model->rectTransform() ? model->rectTransform()->rect().width : 0.0f;
    for (int i = 0; i < n; ++i)
        if (CharacterSelectOption* card = characterOptions[i].get())
            if (engine::RectTransform* r = card->rectTransform())
                r->anchoredPosition.x = width * (static_cast<float>(i) - a);
}

void CharacterSelectMenu::OnApplyCharacter(int index) {
    if (ignoreToggleInput || index < 0 || index >= static_cast<int>(unlockedCharacters.size())) return;
    ignoreToggleInput = true;
    for (const auto& card : characterOptions) {
        if (!card || !card->toggle) continue;
        const bool on = card->index == index;
        card->toggle->SetIsOn(on);
        card->toggle->SetInteractable(!on);
    }
    ignoreToggleInput = false;
    Preferences* prefs = Preferences::main();
    const std::shared_ptr<Character>& chosen = unlockedCharacters[static_cast<size_t>(index)];
    if (prefs && chosen && prefs->GetSelectedCharacter() != chosen) {
        prefs->SetSelectedCharacter(chosen.get());
        Preferences::Save(true);
    }
}

void CharacterSelectMenu::ReleaseFeed() {
    if (!holdsFeed_) return;
    holdsFeed_ = false;
    InputStream::DecrementPauseCounter();
}

void CharacterSelectMenu::Close() {
    ReleaseFeed();
    // With a close trigger the object is left alive for the animation; without one it is destroyed
    // here, and OnDestroy then finds the feed already released.
    if (animator && animator->HasParameter(CloseTrigger))
        animator->SetTrigger(CloseTrigger);
    else
        engine::Object::Destroy(&gameObject());
}

void CharacterSelectMenu::OnDestroy() {
    // The HUD host may end the menu without closing it.
    ReleaseFeed();
    NavigatedMenuBehaviour::OnDestroy();
}

void CharacterSelectMenu::SetAroundStatus(bool a_open) {
    if (HudComponent* hud = HudComponent::main.get()) hud->SetHudState(HudState::CharacterSelect, a_open);
    if (GameMode* mode = GameMode::main.get()) mode->SetGamePaused(a_open);
}

bool CharacterSelectMenu::isFading() const {
    // Any state but idle on the first layer counts as fading; without an animator the menu never
    // fades.
    return animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(IdleState);
}

ENGINE_REGISTER(CharacterSelectMenu, NavigatedMenuBehaviour) {
    type.Field("characterSelect", &CharacterSelectMenu::characterSelect);
    type.Field("animator", &CharacterSelectMenu::animator);
    type.Method("OnPressClose", &CharacterSelectMenu::OnPressClose);
    type.Method("Close", &CharacterSelectMenu::Close);
}

}  // namespace Tamsel
