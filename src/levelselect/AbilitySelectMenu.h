#pragma once
// The spice panel before a garden that allows spices: every spice the player ever owned in a
// grid of four columns (best stocked first), three slots of the stage selection that a tap
// on a usable spice fills and a tap on a slot empties, the selected spice's texts, and the
// two buttons that enter the stage or cancel. It is rebuilt, and the slots emptied, at every
// opening.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/LocalizationKey.h"
#include "ui/SubMenuComponent.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace Tamsel {

class Ability;
class AbilitySelectItem;
class LocalizableBase;

class AbilitySelectMenu : public SubMenuComponent {
public:
    static constexpr int Columns = 4;
    static constexpr const char* CloseTrigger = "Close";

    static inline engine::Ref<AbilitySelectMenu> main;

    engine::Ref<AbilitySelectItem> abilityTemplate;
    engine::Ref<engine::ScrollRect> scrollArea;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> select;
    engine::Ref<engine::Button> useAbilityButton;
    engine::Ref<engine::Button> notUseAbilityButton;
    engine::Ref<engine::SceneObject> abilitySelect;
    engine::Ref<LocalizableBase> abilityNameText;
    engine::Ref<LocalizableBase> abilityDescriptionText;
    engine::Ref<LocalizableBase> abilityRarityText;
    LocalizationKey defaultDescriptionKey = LocalizationKey::None;
    LocalizationKey tutorialDescriptionKey = LocalizationKey::None;
    std::vector<engine::Ref<engine::SceneObject>> abilitySlotObjects{3};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> fullSlotBalloon;
    std::vector<std::shared_ptr<Ability>> abilitiesSorted;
    std::vector<engine::Ref<AbilitySelectItem>> items;
    int selectedIndex = -1;
    std::vector<int> glowIndices;
    std::vector<engine::Ref<engine::Image>> abilitySlotIconImages;
    bool isCancel = false;
    LocalizationKey m_defaultNameText = LocalizationKey::None;
    LocalizationKey m_defaultRarityText = LocalizationKey::None;

    // The tutorial is not completed yet.
    bool isTutorial() const;
    LocalizationKey currentDescriptionKey() const;

    void OnOpen() override;
    void OnClose() override;
    void BuildAbilityMenu();
    // An item's tap; indices outside the grid do nothing.
    void OnAbilitySelect(int index);
    void OnAbilitySlotClick(int slot);
    void EraseAbilityBySlot(int slot);
    void OnEnterStage();
    void OnCancelStage();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteTexts(LocalizationKey name, LocalizationKey rarity);
    void SetGlow(int index, bool on);
    void ShowSlotIcon(int slot, const Ability* ability);
};

}  // namespace Tamsel
