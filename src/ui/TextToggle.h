#pragma once
// Two texts of which the one for the current state is lit (alpha 1) and the other dimmed
// (0.3); a click flips the state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class LocalizableBase;

class TextToggle : public engine::Behaviour {
public:
    engine::Ref<LocalizableBase> onText;
    engine::Ref<LocalizableBase> offText;
    bool value = false;

    bool isOn() const { return value; }
    void SetIsOn(bool on);
    void OnClick();
    void Refresh();

    void OnEnable() override;
};

}  // namespace Tamsel
