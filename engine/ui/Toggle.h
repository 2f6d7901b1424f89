#pragma once
// An on/off control: a click flips isOn while interactable; the graphic shows while on.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIBoolEvent onValueChanged;

    bool isOn() const { return isOnValue; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnUIPointerClick(PointerEventData& e) override;
    void OnEnable() override;

    bool isOnValue = true;

private:
    void UpdateGraphic();
};

}  // namespace engine
