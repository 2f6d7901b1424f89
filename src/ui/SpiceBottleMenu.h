#pragma once
// Gifted spices, one card at a time. The next buttons show only after a delay of real time
// on each card, so a card cannot be skipped at once, also while the game is paused. After
// the last card the menu closes and releases the level select's wait on a dialog. The
// spices are granted by the opener; this only shows them. A menu given no spice closes and
// confirms at once.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Tamsel {

class Ability;
class SpiceBottleMenuItem;

class SpiceBottleMenu : public engine::Behaviour {
public:
    struct ItemValue {
        std::shared_ptr<Ability> ability;
        int count = 1;
    };

    engine::Ref<SpiceBottleMenuItem> baseItem;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> overallButton;
    float interactableDelay = 2.0f;
    std::vector<ItemValue> itemValues;
    std::vector<engine::Ref<SpiceBottleMenuItem>> items;
    int current = 0;
    float interactableTimer = 0.0f;

    // One card per non-empty ability, in order, each with a count of 1.
    void SetAbilities(const std::vector<std::shared_ptr<Ability>>& abilities);

    void OnNext();

    void Start() override;
    void Update() override;

private:
    void ShowButtons(bool show);
    void Finish();
    bool finished_ = false;
    bool buttonsShown_ = false;
};

}  // namespace Tamsel
