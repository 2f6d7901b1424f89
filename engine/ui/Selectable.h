#pragma once
// Base of the controls: interactable or not (itself and every canvas group above it), and
// pressed while a touch that began on it is held. The state tints the target graphic.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    ENGINE_COMPONENT_KIND(Selectable, kKindSelectable)
    Selectable() { AddKind(kComponentKind); }
    enum class State { Normal = 0, Pressed = 1, Disabled = 2 };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactableValue; }
    void SetInteractable(bool v);
    // Interactable itself and under groups that allow it.
    bool IsInteractable() const { return interactableValue && groupsAllow_; }
    State currentState() const;
    bool isPressed() const { return pressed_ && IsInteractable(); }

    // The canvas's layout pass reports what the groups above allow.
    void RefreshState(bool groupsAllowInteraction);

    void OnUIPointerDown(PointerEventData& e) override;
    void OnUIPointerUp(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;

    bool interactableValue = true;

protected:
    void ApplyState();

private:
    bool groupsAllow_ = true;
    bool pressed_ = false;
};

}  // namespace engine
