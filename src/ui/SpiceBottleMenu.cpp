/*
 * Builds all the gift cards up front and then shows them one at a time. SetAbilities fills
 * itemValues, Start makes one card from each, and after that Update and OnNext take turns: Update
 * counts real time and reveals the buttons, OnNext swaps the card and restarts the count. Finish
 * ends the cycle, either from OnNext after the last card or directly from Start without cards.
 * SetAbilities has to run before Start, because cards are made nowhere else.
 */
#include "ui/SpiceBottleMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "levelselect/LevelSelectGameMode.h"
#include "ui/SpiceBottleMenuItem.h"

namespace Tamsel {
void SpiceBottleMenu::SetAbilities(const std::vector<std::shared_ptr<Ability>>& abilities) {
    itemValues.clear();
    for (const auto& a : abilities)
        if (a) itemValues.push_back({a, 1});
}

void SpiceBottleMenu::Start() {
    if (SpiceBottleMenuItem* base = baseItem.get()) {
        base->gameObject().SetActive(false);
        engine::SceneObject* parent = base->gameObject().parent();
        for (const ItemValue& value : itemValues) {
            engine::SceneObject* copy = engine::Instantiate(&base->gameObject(), parent);
            auto* item = copy ? copy->GetComponent<SpiceBottleMenuItem>() : nullptr;
            // A copy without the component is skipped, so `items` can be shorter than itemValues;
            // `current` therefore indexes `items`.
            if (!item) continue;
            item->SetAbility(value);
            items.push_back(item);
        }
    }
    ShowButtons(false);
    interactableTimer = 0.0f;
    current = 0;
    // No card to show: the dialog wait would otherwise never end.
    if (items.empty()) {
        Finish();
        return;
    }
    items.front()->gameObject().SetActive(true);
}

void SpiceBottleMenu::Update() {
    if (finished_) return;
    interactableTimer += engine::Time::unscaledDeltaTime();
    // With the default delay of 2 and frames of 0.5 s, the fourth frame reveals the buttons.
    // buttonsShown_ then keeps this branch from running again for the same card.
    if (interactableTimer >= interactableDelay && !buttonsShown_) {
        engine::Log::Info("Spice bottle: card {} of {} ready", current + 1, items.size());
        ShowButtons(true);
    }
}

// With three cards `current` goes 0, 1, 2, and the third press makes it 3, the size of `items`,
// which leads to Finish.
void SpiceBottleMenu::OnNext() {
    if (finished_ || current >= static_cast<int>(items.size())) return;
    if (SpiceBottleMenuItem* item = items[static_cast<size_t>(current)].get())
        item->gameObject().SetActive(false);
    ++current;
    ShowButtons(false);
    interactableTimer = 0.0f;
    if (current < static_cast<int>(items.size())) {
        if (SpiceBottleMenuItem* item = items[static_cast<size_t>(current)].get())
            item->gameObject().SetActive(true);
        return;
    }
    Finish();
}

void SpiceBottleMenu::Finish() {
    // Set first, so that Update cannot bring the buttons back while the closing animation plays.
    finished_ = true;
    engine::Log::Info("Spice bottle: closed");
    ShowButtons(false);
    // The closing state's end removes the menu; without a state machine it goes now.
    if (animator)
        animator->SetTrigger("Close");
    else
        engine::Object::Destroy(&gameObject());
    // Sent for both ways of closing, without waiting for the animation to end.
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->OnUIConfirm();
}

void SpiceBottleMenu::ShowButtons(bool show) {
    buttonsShown_ = show;
    if (nextButton) nextButton->gameObject().SetActive(show);
    if (overallButton) overallButton->gameObject().SetActive(show);
}

ENGINE_REGISTER(SpiceBottleMenu::ItemValue, void) {
    type.Field("ability", &SpiceBottleMenu::ItemValue::ability);
    type.Field("count", &SpiceBottleMenu::ItemValue::count);
}

// `items` is not registered, since Start builds it.
ENGINE_REGISTER(SpiceBottleMenu, engine::Behaviour) {
    type.Field("baseItem", &SpiceBottleMenu::baseItem);
    type.Field("animator", &SpiceBottleMenu::animator);
    type.Field("nextButton", &SpiceBottleMenu::nextButton);
    type.Field("overallButton", &SpiceBottleMenu::overallButton);
    type.Field("interactableDelay", &SpiceBottleMenu::interactableDelay);
    type.Field("itemValues", &SpiceBottleMenu::itemValues);
    type.Field("current", &SpiceBottleMenu::current);
    type.Field("interactableTimer", &SpiceBottleMenu::interactableTimer);
    type.Method("OnNext", &SpiceBottleMenu::OnNext);
}

}  // namespace Tamsel
