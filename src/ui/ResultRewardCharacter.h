#pragma once
// A card per character gained at a level-up, each with a button that makes it the selected
// character. The level select's new-character dialog uses the same card: it writes
// `character`, sets the trigger "Open" and waits for its dialog wait to clear, which the
// card's close (and change) button does.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultReward.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

namespace Tamsel {

class Character;
class LocalizableBase;

class ResultRewardCharacter : public ResultReward {
public:
    engine::Ref<engine::RectTransform> imageParent;
    engine::Ref<LocalizableBase> nameLocalizable;
    engine::Ref<LocalizableBase> descriptionLocalizable;
    engine::Ref<LocalizableBase> characterEffect0;
    engine::Ref<LocalizableBase> characterEffect1;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> changeNimbitButton;

    const std::shared_ptr<Character>& character() const { return characterValue; }
    // Replaces the picture (from the character's result template) and the four texts.
    void SetCharacter(std::shared_ptr<Character> c);
    // The shown character's picture object (none without a template).
    engine::SceneObject* characterImage() const { return characterImageObject.get(); }
    bool changedSelection() const { return pressedChangeNimbitButton; }

    void Open() override;
    bool IsRewarded() const override;

    void OnChangeNimbitNow();
    void OnClose();

private:
    engine::Routine ShowRoutine();
    void SetButtonInteractable(bool on);
    // The card holds in its "get" state (always, without an animator).
    bool Showing() const;

    engine::Ref<engine::SceneObject> characterImageObject;
    std::shared_ptr<Character> characterValue;
    bool pressedChangeNimbitButton = false;
};

}  // namespace Tamsel
