/*
 * Shows a crystal level's fragments in a spice-bag menu created for the occasion. Open activates
 * the panel and starts a routine that lives as long as the menu; when the menu is gone, the panel
 * deactivates itself, which releases the page waiting on it.
 */
#include "ui/ResultRewardAbilityLong.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"
#include "ui/SpiceBagMenu.h"

namespace Tamsel {

bool ResultRewardAbilityLong::IsRewarded() const {
    const auto* list = FindSpiceFragmentList(level);
    // An entry with an empty list counts as no reward.
    return list && !list->empty();
}

void ResultRewardAbilityLong::Open() {
    if (isOpened()) return;
    gameObject().SetActive(true);
    SoundEffects::PlaySound(SoundEffect::ResultRewardGet);
    SpiceBagMenu* menu = engine::Instantiate<SpiceBagMenu>(spiceBagMenuTemplate);
    if (!menu) {
        engine::Log::Warning(
            "Spice-fragment reward: no spice-bag menu template; the fragments are not shown");
        // Closing at once matters: the page waits for as long as the panel is active.
        gameObject().SetActive(false);
        return;
    }
    menu->showSpiceResults = false;
    menu->SwitchSkin(2);
    menu->SwitchHeader(1);
    const auto* list = FindSpiceFragmentList(level);
    menu->SetRewardList(list ? *list : std::vector<ShopItem::SpiceBagReward>{});
    StartRoutine(OpenRoutine(menu));
}

// The reference turns null when the menu is destroyed, and that ends the loop.
engine::Routine ResultRewardAbilityLong::OpenRoutine(engine::Ref<SpiceBagMenu> menu) {
    while (menu) co_await engine::NextFrame{};
    gameObject().SetActive(false);
}

ENGINE_REGISTER(ResultRewardAbilityLong, ResultReward) {
    type.Field("spiceBagMenuTemplate", &ResultRewardAbilityLong::spiceBagMenuTemplate);
}

}  // namespace Tamsel
