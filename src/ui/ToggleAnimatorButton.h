#pragma once
// A toggle that drives an animation: at creation it adds a toggle control to its object,
// which tints `targetGraphic` (its disabled colour is its normal one, so a locked entry is
// shown by the animation, not a grey tint). Every change of the toggle raises onValueChanged
// with the new value and sets the animator's bool "isOn"; switching on also raises
// onSelected.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Animator;
class Graphic;
class Toggle;
}  // namespace engine

namespace Tamsel {

class ToggleAnimatorButton : public engine::Behaviour {
public:
    static constexpr const char* IsOnParameter = "isOn";

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Graphic> targetGraphic;
    engine::UIBoolEvent onValueChanged;
    engine::UIEvent onSelected;

    bool isOn() const;
    void SetIsOn(bool on);
    bool interactable() const;
    void SetInteractable(bool on);

    void Awake() override;

private:
    void OnToggleChanged(bool on);
};

}  // namespace Tamsel
