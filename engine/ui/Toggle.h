#pragma once
// An on/off control: a click flips isOn while interactable; the graphic shows while on.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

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
