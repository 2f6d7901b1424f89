#pragma once
// The current scene's UI root.
// Stand-in: its HUD reference and the switch of its pointer input.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class HudComponent;

class UIBehaviour : public engine::Behaviour {
public:
    static inline engine::Ref<UIBehaviour> main;

    engine::Ref<HudComponent> hudComponent;

    HudComponent* hud() const { return hudComponent.get(); }
    bool hudVisible() const { return hudVisibleValue; }
    void SetHudVisible(bool visible) { hudVisibleValue = visible; }

    // Whether the root's controls accept touches.
    void SetInputEnabled(bool enabled) { inputEnabledValue = enabled; }
    bool inputEnabled() const { return inputEnabledValue; }

    void Awake() override;

private:
    bool hudVisibleValue = true;
    bool inputEnabledValue = true;
};

}  // namespace Tamsel
