/*
 * Hands a level's spice-bag list to a newly created menu and stays active as long as that menu
 * exists. The menu does the whole presentation; OpenRoutine only watches for its end.
 */
#include "ui/ResultRewardSpiceBag.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "ui/SpiceBagMenu.h"

namespace Tamsel {

bool ResultRewardSpiceBag::IsRewarded() const {
    const auto* list = FindSpiceBagList(level);
    return list && !list->empty();
}

void ResultRewardSpiceBag::Open() {
    if (isOpened()) return;
    gameObject().SetActive(true);
    SpiceBagMenu* menu = engine::Instantiate<SpiceBagMenu>(spiceBagMenuTemplate);
    // Deactivates the panel again, since no menu will ever end it.
    if (!menu) {
        engine::Log::Warning("Spice-bag reward: no spice-bag menu template; the bag is not shown");
        gameObject().SetActive(false);
        return;
    }
    // Skin and rewards are set before the routine's wait begins; a missing list becomes an empty
    // one.
    menu->SwitchSkin(1);
    const auto* list = FindSpiceBagList(level);
    menu->SetRewardList(list ? *list : std::vector<ShopItem::SpiceBagReward>{});
    StartRoutine(OpenRoutine(menu));
}

// The reference goes empty when the menu is destroyed, which is the signal to close.
engine::Routine ResultRewardSpiceBag::OpenRoutine(engine::Ref<SpiceBagMenu> menu) {
    while (menu) co_await engine::NextFrame{};
    gameObject().SetActive(false);
}

ENGINE_REGISTER(ResultRewardSpiceBag, ResultReward) {
    type.Field("spiceBagMenuTemplate", &ResultRewardSpiceBag::spiceBagMenuTemplate);
}

}  // namespace Tamsel
