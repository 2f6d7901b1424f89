/*
 * Looks up a slot's ability in the current selection and shows it, or blanks the dialog for an
 * empty slot. Step searches for a filled slot and leaves the showing to SetSlot, which alone
 * writes currentSlot and currentAbility. The selection is read during the call, so a later change
 * to it appears only after another SetSlot.
 */
#include "ui/SpiceDialogMenu.h"

#include "data/Ability.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "game/GameSelection.h"

namespace Tamsel {

void SpiceDialogMenu::SetSlot(int s) {
    currentSlot = s;
    currentAbility = GameMode::selection.GetAbilityBySlot(s);
    engine::Image* icon = iconImage.get();
    const int language = GameMode::main ? GameMode::main->language() : 0;
    if (currentAbility) {
        if (icon) {
            icon->SetEnabled(true);
            icon->sprite = currentAbility->abilityImage;
        }
        if (LocalizableBase* t = nameText.get()) {
            t->SetKey(currentAbility->abilityNameKey);
            t->Apply(language, {});
        }
        if (LocalizableBase* t = descriptionText.get()) {
            t->SetKey(currentAbility->abilityDescriptionKey);
            t->Apply(language, {});
        }
        return;
    }
    if (icon) {
        icon->SetEnabled(false);
        icon->sprite.reset();
    }
    for (LocalizableBase* t : {nameText.get(), descriptionText.get()})
        if (t) t->Translate(Translation());
}

// Wraps at both ends: with four slots, forward from 3 gives 0 and back from 0 gives 3. The n-th
// try lands on the starting slot again, so a lone filled slot shows itself anew, and with no slot
// filled nothing changes.
void SpiceDialogMenu::Step(int direction) {
    const int n = GameSelection::SlotCount;
    int s = currentSlot;
    for (int i = 0; i < n; ++i) {
        s = direction > 0 ? (s + 1) % n : (s <= 0 ? n - 1 : s - 1);
        if (GameMode::selection.GetAbilityBySlot(s)) {
            SetSlot(s);
            return;
        }
    }
}

void SpiceDialogMenu::OnCloseComplete() {
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(SpiceDialogMenu, OverlayMenu) {
    type.Field("iconImage", &SpiceDialogMenu::iconImage);
    type.Field("nameText", &SpiceDialogMenu::nameText);
    type.Field("descriptionText", &SpiceDialogMenu::descriptionText);
    type.Method("OnNext", &SpiceDialogMenu::OnNext);
    type.Method("OnPrev", &SpiceDialogMenu::OnPrev);
    type.Method("OnClose", &SpiceDialogMenu::OnClose);
    type.Method("OnCloseComplete", &SpiceDialogMenu::OnCloseComplete);
}

}  // namespace Tamsel
