/*
 * Keeps a badge object's active state in step with a flag in the save record.
 * SetNotificationStatus writes the flag and raises a static event, to which the live badge
 * subscribes in Awake and from which it unsubscribes in OnDestroy.
 */
#include "services/NotificationIcon.h"

#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

NotificationIcon::OnNotificationStatusChanged& NotificationIcon::m_OnNotificationStatusChanged() {
    static OnNotificationStatusChanged event = [] {
        OnNotificationStatusChanged e;
        e.Add([](bool) {});
        return e;
    }();
    return event;
}

void NotificationIcon::SetNotificationStatus(bool shouldDisplay) {
    // Without a save record the flag is not kept, but the event still reaches the badge.
    if (SaveState* save = SaveState::main()) save->shopInfo.isNotificationActive = shouldDisplay;
    m_OnNotificationStatusChanged().Invoke(shouldDisplay);
}

void NotificationIcon::Awake() {
    // The duplicate leaves before subscribing, so its handler stays 0 and OnDestroy has nothing to
    // remove.
    if (m_Instance && m_Instance.get() != this) {
        engine::Object::DestroyImmediate(&gameObject());
        return;
    }
    m_Instance = engine::Ref<NotificationIcon>(this);
    handler = m_OnNotificationStatusChanged().Add([this](bool status) { StatusChanged(status); });
    // The event reports later changes only, so the starting state comes from the record; no record
    // means hidden.
    const SaveState* save = SaveState::main();
    StatusChanged(save && save->shopInfo.isNotificationActive);
}

void NotificationIcon::OnDestroy() {
    // The handler captures `this` and must not outlive the badge.
    if (handler) m_OnNotificationStatusChanged().Remove(handler);
    handler = 0;
}

void NotificationIcon::StatusChanged(bool newStatus) {
    gameObject().SetActive(newStatus);
}

ENGINE_REGISTER(NotificationIcon, engine::Behaviour) {}

}  // namespace Tamsel
