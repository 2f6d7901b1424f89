/*
 * Shows one ability's stock in the grid and passes taps on to the menu. The menu fills a copy
 * through ApplyAbility, which sets icon and badge and leaves bar and numbers to ApplyFragments;
 * the fragment count kept there later decides whether a tap may fill a slot.
 */
#include "levelselect/AbilitySelectItem.h"

#include <string>

#include "data/Ability.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "levelselect/AbilitySelectMenu.h"

namespace Tamsel {

namespace {

void SetText(engine::TextBase* t, int value) {
    if (t) t->SetText(std::to_string(value));
}

}  // namespace

// The requirement must be above zero, since it divides the count. With 25 fragments and a
// requirement of 10, the bar stands at 0.5, the badge shows 2 and the icon is opaque; with 7, the
// badge is hidden and the icon faded.
void AbilitySelectItem::ApplyAbility(std::shared_ptr<Ability> ability, int f) {
    ability_ = std::move(ability);
    if (!ability_) return;
    const int r = ability_->requirement;
    engine::Image* image = icon.get();
    if (image) image->sprite = ability_->abilityImage;
    ApplyFragments(*ability_, f);
    const int uses = f / r;
    if (engine::TextBase* badge = overflowText.get()) {
        if (engine::SceneObject* parent = badge->gameObject().parent()) {
            if (parent->activeSelf() != (uses > 0)) parent->SetActive(uses > 0);
        }
    }
    if (image) image->color.a = f < r ? 0.3f : 1.0f;
}

void AbilitySelectItem::ApplyFragments(const Ability& ability, int f) {
    const int r = ability.requirement;
    // Only the remainder fills the bar, so 20 of 10 shows an empty bar and 2 complete uses.
    const int p = f % r;
    if (slider) slider->SetValue(static_cast<float>(p) / static_cast<float>(r));
    SetText(progressText.get(), p);
    SetText(requirementText.get(), r);
    SetText(overflowText.get(), f / r);
    fragments_ = f;
}

// The index is the item's place in the menu's items list, assigned when the grid is built.
void AbilitySelectItem::OnClick() {
    if (AbilitySelectMenu* menu = AbilitySelectMenu::main.get()) menu->OnAbilitySelect(index);
}

engine::RectTransform* AbilitySelectItem::rectTransform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

ENGINE_REGISTER(AbilitySelectItem, engine::Behaviour) {
    type.Field("index", &AbilitySelectItem::index);
    type.Field("icon", &AbilitySelectItem::icon);
    type.Field("glow", &AbilitySelectItem::glow);
    type.Field("select", &AbilitySelectItem::select);
    type.Field("slider", &AbilitySelectItem::slider);
    type.Field("progressText", &AbilitySelectItem::progressText);
    type.Field("requirementText", &AbilitySelectItem::requirementText);
    type.Field("overflowText", &AbilitySelectItem::overflowText);
    type.Method("OnClick", &AbilitySelectItem::OnClick);
}

}  // namespace Tamsel
