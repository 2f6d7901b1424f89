/*
 * Fills one reel entry from a ShuffleReward and reports its size. SetReward keeps the reward and
 * writes the picture and the two texts in one go, while height reads the rectangle anew at each
 * call, so nothing about the layout is cached.
 */
#include "levelselect/GardenShuffleRewardNode.h"

#include "data/ShopItem.h"
#include "data/StageProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizableBase.h"
#include "ui/MenuText.h"

namespace Tamsel {
// The garden is tested first, so a reward holding both a garden and a bag shows the garden; with
// neither, the picture and texts stay as they were.
void GardenShuffleRewardNode::SetReward(const ShuffleReward& reward) {
    rewardValue = reward;
    if (const StageProfile* garden = reward.garden.get()) {
        if (iconImage) {
            iconImage->sprite = garden->uiSprite;
            engine::Color tint = engine::Color::white();
            if (garden->variations && !garden->variations->empty()) tint = garden->variations->front().color;
            iconImage->color = tint;
        }
        MenuText::ShowKey(typeLocalizable.get(), LocalizationKey::ITEM_CATEGORY_002);
        MenuText::ShowKey(nameLocalizable.get(), garden->stageNameKey);
    } else if (const ShopItemSpiceBag* bag = reward.spiceBag.get()) {
        if (iconImage) {
            iconImage->sprite = bag->displayImage;
            // A node that showed a tinted garden before must be set back to white, or the bag
            // would inherit that tint.
            iconImage->color = engine::Color::white();
        }
        MenuText::ShowKey(typeLocalizable.get(), LocalizationKey::ITEM_CATEGORY_001);
        MenuText::ShowKey(nameLocalizable.get(), bag->itemNameKey);
    }
}

engine::RectTransform* GardenShuffleRewardNode::rectTransform() const {
    return GetComponent<engine::RectTransform>();
}

float GardenShuffleRewardNode::height() const {
    const engine::RectTransform* rt = rectTransform();
    return rt ? rt->rect().height : 0.0f;
}

ENGINE_REGISTER(GardenShuffleRewardNode, engine::Behaviour) {
    type.Field("iconImage", &GardenShuffleRewardNode::iconImage);
    type.Field("typeLocalizable", &GardenShuffleRewardNode::typeLocalizable);
    type.Field("nameLocalizable", &GardenShuffleRewardNode::nameLocalizable);
}

}  // namespace Tamsel
