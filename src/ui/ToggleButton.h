#pragma once
// A toggle shown as one of two faces: off shows the toggle's target graphic, on shows its
// check graphic instead. An optional notification object (a badge) can be shown beside it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace Tamsel {

class ToggleButton : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> targetToggle;
    engine::Ref<engine::SceneObject> notificationObject;

    bool isOn() const;
    void SetIsOn(bool on);
    bool interactable() const;
    void SetInteractable(bool on);
    bool HasNotificationObject() const { return bool(notificationObject); }
    void SetNotificationActive(bool isActive);

    void Start() override;

private:
    void Apply(bool on);
};

}  // namespace Tamsel
