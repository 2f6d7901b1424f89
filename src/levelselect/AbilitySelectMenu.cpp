/*
 * Lets the player choose abilities for a stage and keeps the grid, the slot icons and the shared
 * GameMode::selection in step. Awake installs the hook through which the level select opens the
 * panel; opening clears the selection and rebuilds the grid from the settings and the saved
 * record. Taps then change the selection first and redraw glows and icons from it. Closing hands
 * control back to the level select, with isCancel choosing between entering the stage and
 * cancelling. Grid position, item index and selectedIndex all refer to the items list.
 */
#include "levelselect/AbilitySelectMenu.h"

#include <algorithm>

#include "data/Ability.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Trigonometrics.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "levelselect/AbilitySelectItem.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "ui/MenuText.h"

namespace Tamsel {

namespace {

// Switches only on a real change, so repeated calls with the same state do nothing.
void SetActive(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) SetActive(&c->gameObject(), on);
}

void Write(LocalizableBase* text, LocalizationKey key) {
    if (!text) return;
    text->SetKey(key);
    text->Apply(MenuText::Language(), {});
}

// Stock measured in uses: 15 fragments of 10 give 1.5 and sort ahead of 8 of 10 with 0.8. The
// requirement must not be zero.
float StockRatio(const Inventory& inventory, const Ability& a) {
    return static_cast<float>(inventory.GetAbilityFragments(a.id)) / static_cast<float>(a.requirement);
}

}  // namespace

// A missing saved record counts as an unfinished tutorial.
bool AbilitySelectMenu::isTutorial() const {
    const SaveState* record = SaveState::main();
    return !record || !record->hasCompletedTutorial;
}

LocalizationKey AbilitySelectMenu::currentDescriptionKey() const {
    // The text comes from the item, not from abilitiesSorted: abilities that were never unlocked
    // get no item, so the same index can mean different abilities in the two lists.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(abilitiesSorted.size()) &&
        selectedIndex < static_cast<int>(items.size()) && items[selectedIndex] &&
        items[selectedIndex]->ability())
        return items[selectedIndex]->ability()->abilityDescriptionKey;
    return isTutorial() ? tutorialDescriptionKey : defaultDescriptionKey;
}

void AbilitySelectMenu::Awake() {
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;
    // The authored keys are kept before a selection overwrites them; BuildAbilityMenu writes them
    // back at the next opening.
    if (abilityNameText) m_defaultNameText = abilityNameText->key();
    if (abilityRarityText) m_defaultRarityText = abilityRarityText->key();
    Write(abilityDescriptionText.get(), currentDescriptionKey());
    // The hook captures nothing and looks up main when called, so it holds no pointer to a menu
    // that may be gone. Its false result tells the caller that no panel was opened.
    LevelSelectUIBehaviour::openSpicePanel = [] {
        AbilitySelectMenu* menu = main.get();
        if (!menu) return false;
        menu->SetIsOpen(true);
        return true;
    };
}

void AbilitySelectMenu::OnDestroy() {
    // Only the instance held in main removes the hook; the end of a duplicate leaves the working
    // one in place.
    if (main.get() == this) LevelSelectUIBehaviour::openSpicePanel = nullptr;
}

void AbilitySelectMenu::OnOpen() {
    // Reset at each opening, or a cancel from last time would turn the next close into a cancel as
    // well.
    isCancel = false;
    BuildAbilityMenu();
}

void AbilitySelectMenu::OnClose() {
    LevelSelectUIBehaviour* ui = LevelSelectUIBehaviour::main.get();
    if (!ui) return;
    if (isCancel)
        ui->OnCancelStage();
    else
        ui->OnEnterStage();
}

void AbilitySelectMenu::OnEnterStage() {
    LevelSelectUIBehaviour* ui = LevelSelectUIBehaviour::main.get();
    if (ui) ui->MakeScreenFader();
    isCancel = false;
    // Blocks further input on the panel while the stage is being entered; BuildAbilityMenu turns
    // it on again.
    if (canvasGroup) canvasGroup->interactable = false;
    if (ui) ui->OnEnterStage();
}

void AbilitySelectMenu::OnCancelStage() {
    // Set before closing begins, because OnClose reads it to choose the way out.
    isCancel = true;
    // The closing animation closes the panel; without one it closes at once.
    if (animator && animator->HasParameter(CloseTrigger))
        animator->SetTrigger(CloseTrigger);
    else
        SetIsOpen(false);
}

void AbilitySelectMenu::BuildAbilityMenu() {
    // Cleared first, so that the fresh grid without glows and the hidden slot icons below match an
    // empty selection.
    GameMode::selection.ClearAbilities();
    Show(notUseAbilityButton, true);
    Show(useAbilityButton, false);
    if (canvasGroup) canvasGroup->interactable = true;

    abilitiesSorted.clear();
    const SaveState* record = SaveState::main();
    const GameSettings* settings = GameSettings::main.get();
    if (settings && settings->abilities) {
        const std::shared_ptr<ExhibitionSettings> preset = settings->exhibitionSettings();
        // Without an exhibition preset, each non-null ability of the settings is taken.
        for (const std::shared_ptr<Ability>& a : *settings->abilities)
            if (a && (!preset || preset->IsAvailableAbility(a.get()))) abilitiesSorted.push_back(a);
    }
    if (record) {
        // Stable, so spices of equal stock keep the tuning's order from one opening to the next.
        std::stable_sort(abilitiesSorted.begin(), abilitiesSorted.end(), [&](const auto& a, const auto& b) {
            return StockRatio(record->inventory, *a) > StockRatio(record->inventory, *b);
        });
    }

    SetActive(abilitySelect.get(), true);
    // The copies of the last opening go before new ones are made, otherwise the grids would pile
    // up. The glow indices pointed at those copies and are dropped with them.
    for (const engine::Ref<AbilitySelectItem>& item : items)
        if (item) engine::Object::Destroy(&item->gameObject());
    items.clear();
    glowIndices.clear();

    AbilitySelectItem* model = abilityTemplate.get();
    engine::RectTransform* modelRect = model ? model->rectTransform() : nullptr;
    // The template's size is the grid's cell size; without a rectangle it is a default vector.
    const engine::Vector2 size = modelRect ? modelRect->rect().size() : engine::Vector2();
    if (model && record) {
        SetActive(&model->gameObject(), true);  // copies start active
        for (const std::shared_ptr<Ability>& a : abilitiesSorted) {
            // Skipped abilities leave no gap, since the position below comes from the number of
            // items made so far.
            if (!record->inventory.IsAbilityEverUnlocked(a.get())) continue;
            engine::SceneObject* copy =
                engine::Instantiate(&model->gameObject(), model->gameObject().parent());
            AbilitySelectItem* item = copy ? copy->GetComponent<AbilitySelectItem>() : nullptr;
            if (!item) continue;
            Show(item->glow, false);
            Show(item->select, false);
            item->ApplyAbility(a, record->inventory.GetAbilityFragments(a->id));
            const int n = static_cast<int>(items.size());
            item->index = n;
            // Columns stand at -2, -1, 0 and 1 cell widths. Item 5 has 5 % 4 - 2 = -1 and 5 / 4 =
            // 1, so it sits one width to the left and one row down.
            if (engine::RectTransform* r = item->rectTransform())
                r->anchoredPosition = {static_cast<float>(n % Columns - 2) * size.x,
                                       -static_cast<float>(n / Columns) * size.y};
            items.emplace_back(item);
        }
    }
    // Must be reset before WriteTexts below, which picks the description by it; -1 gives the
    // default or tutorial text.
    selectedIndex = -1;
    if (engine::RectTransform* c = content.get()) {
        // Rounds up to whole rows: 9 items give (9 + 3) / 4 = 3, 8 items give 2.
        const int rows = (static_cast<int>(items.size()) + Columns - 1) / Columns;
        c->sizeDelta.y = static_cast<float>(rows) * size.y;
    }

    // The template was active only for copying and is hidden again, so it does not show up as an
    // extra item.
    if (model) SetActive(&model->gameObject(), false);
    Show(select, false);
    WriteTexts(m_defaultNameText, m_defaultRarityText);

    abilitySlotIconImages.clear();
    for (const engine::Ref<engine::SceneObject>& slot : abilitySlotObjects) {
        engine::Image* image = nullptr;
        if (slot)
            for (const auto& child : slot->children())
                if (child->name() == "icon") image = child->GetComponent<engine::Image>();
        if (image) SetActive(&image->gameObject(), false);
        // An entry is added even when no icon was found, so positions in this list stay equal to
        // slot numbers.
        abilitySlotIconImages.emplace_back(image);
    }
    Show(fullSlotBalloon, false);
}

void AbilitySelectMenu::WriteTexts(LocalizationKey name, LocalizationKey rarity) {
    Write(abilityNameText.get(), name);
    Write(abilityDescriptionText.get(), currentDescriptionKey());
    Write(abilityRarityText.get(), rarity);
    Show(abilityRarityText, rarity != LocalizationKey::None);
}

// Keeps the glow image and glowIndices together. An index is listed at most once, and Update
// animates just the listed ones.
void AbilitySelectMenu::SetGlow(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return;
    Show(items[index]->glow, on);
    const auto at = std::find(glowIndices.begin(), glowIndices.end(), index);
    if (on && at == glowIndices.end()) glowIndices.push_back(index);
    if (!on && at != glowIndices.end()) glowIndices.erase(at);
}

// A null ability hides the icon and leaves its sprite; anything else sets the sprite before
// showing it.
void AbilitySelectMenu::ShowSlotIcon(int slot, const Ability* ability) {
    if (slot < 0 || slot >= static_cast<int>(abilitySlotIconImages.size())) return;
    engine::Image* image = abilitySlotIconImages[slot].get();
    if (!image) return;
    if (ability) image->sprite = ability->abilityImage;
    SetActive(&image->gameObject(), ability != nullptr);
}

// Toggles the tapped ability: one already in a slot is taken out, otherwise it goes into the first
// place FindEmptyAbilitySlot offers, provided the fragments cover a whole use. With the slots full
// or the stock short the selection stays as it is, yet the item is still marked and its texts are
// shown.
void AbilitySelectMenu::OnAbilitySelect(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return;
    AbilitySelectItem* item = items[index].get();
    const std::shared_ptr<Ability>& ability = item->ability();
    if (!ability) return;
    GameSelection& selection = GameMode::selection;
    if (const int slot = selection.FindAbilitySlot(ability->id); slot >= 0) {
        EraseAbilityBySlot(slot);
    } else if (item->fragments() >= ability->requirement) {
        if (const int empty = selection.FindEmptyAbilitySlot(); empty >= 0) {
            selection.m_abilities[empty] = ability->id;
            ShowSlotIcon(empty, ability.get());
            SetGlow(index, true);
        }
    }
    // Asked after the change above, so the balloon follows the selection as it now stands; during
    // the tutorial it stays hidden.
    Show(fullSlotBalloon, selection.isFilledAbilities() && !isTutorial());

    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(items.size()) && items[selectedIndex])
        Show(items[selectedIndex]->select, false);
    // Set after the old item's frame is hidden and before WriteTexts, which reads the description
    // through it.
    selectedIndex = index;
    if (engine::RectTransform* marker = select.get()) {
        SetActive(&marker->gameObject(), true);
        if (engine::RectTransform* r = item->rectTransform()) marker->anchoredPosition = r->anchoredPosition;
    }
    Show(item->select, true);
    const GameSettings* settings = GameSettings::main.get();
    WriteTexts(ability->abilityNameKey,
               settings ? settings->GetAbilityRarityLocalizationKey(ability->rarity) : LocalizationKey::None);
}

void AbilitySelectMenu::EraseAbilityBySlot(int slot) {
    GameSelection& selection = GameMode::selection;
    if (slot < 0 || slot >= GameSelection::SlotCount) return;
    const IntHash removed = selection.EraseAbilityToSlot(slot);
    // A default IntHash marks an empty slot, so nothing needs redrawing.
    if (removed == IntHash()) return;
    // The glow goes out only when no other slot still holds the same ability.
    if (selection.FindAbilitySlot(removed) < 0) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] && items[i]->ability() && items[i]->ability()->id == removed)
                SetGlow(static_cast<int>(i), false);
    }
    const GameSettings* settings = GameSettings::main.get();
    // Redraws from the erased slot to the last by reading the selection again, so icons stay right
    // even if later abilities have moved up. An empty slot or unknown ID gives null, which hides
    // the icon.
    for (int s = slot; s < GameSelection::SlotCount; ++s) {
        const IntHash id = selection.m_abilities[s];
        const std::shared_ptr<Ability> a =
            id != IntHash() && settings ? settings->GetAbilityByID(id) : nullptr;
        ShowSlotIcon(s, a.get());
    }
}

// Freeing a slot makes the full-slots balloon pointless, so it is hidden; a tap on an empty slot
// hides it too.
void AbilitySelectMenu::OnAbilitySlotClick(int slot) {
    EraseAbilityBySlot(slot);
    Show(fullSlotBalloon, false);
}

void AbilitySelectMenu::Update() {
    // Unscaled: the panel is open while the game is paused.
    const float alpha = Trigonometrics::SinRange(engine::Time::unscaledTime() * 7.0f, 0.3f, 1.0f);
    // One alpha serves the whole list, so the glows pulse in step. The tint is the icon's colour
    // with its alpha replaced, which keeps a faded icon from dimming the glow.
    for (int index : glowIndices) {
        if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) continue;
        AbilitySelectItem* item = items[index].get();
        if (!item->glow) continue;
        engine::Color c = item->icon ? item->icon->color : engine::Color::white();
        c.a = alpha;
        item->glow->color = c;
    }
}

ENGINE_REGISTER(AbilitySelectMenu, SubMenuComponent) {
    type.Field("abilityTemplate", &AbilitySelectMenu::abilityTemplate);
    type.Field("scrollArea", &AbilitySelectMenu::scrollArea);
    type.Field("content", &AbilitySelectMenu::content);
    type.Field("select", &AbilitySelectMenu::select);
    type.Field("useAbilityButton", &AbilitySelectMenu::useAbilityButton);
    type.Field("notUseAbilityButton", &AbilitySelectMenu::notUseAbilityButton);
    type.Field("abilitySelect", &AbilitySelectMenu::abilitySelect);
    type.Field("abilityNameText", &AbilitySelectMenu::abilityNameText);
    type.Field("abilityDescriptionText", &AbilitySelectMenu::abilityDescriptionText);
    type.Field("abilityRarityText", &AbilitySelectMenu::abilityRarityText);
    type.Field("defaultDescriptionKey", &AbilitySelectMenu::defaultDescriptionKey);
    type.Field("tutorialDescriptionKey", &AbilitySelectMenu::tutorialDescriptionKey);
    type.Field("abilitySlotObjects", &AbilitySelectMenu::abilitySlotObjects);
    type.Field("animator", &AbilitySelectMenu::animator);
    type.Field("canvasGroup", &AbilitySelectMenu::canvasGroup);
    type.Field("fullSlotBalloon", &AbilitySelectMenu::fullSlotBalloon);
    type.Method("OnAbilitySelect", &AbilitySelectMenu::OnAbilitySelect);
    type.Method("OnAbilitySlotClick", &AbilitySelectMenu::OnAbilitySlotClick);
    type.Method("OnEnterStage", &AbilitySelectMenu::OnEnterStage);
    type.Method("OnCancelStage", &AbilitySelectMenu::OnCancelStage);
}

}  // namespace Tamsel
