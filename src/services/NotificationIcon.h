#pragma once
// The shop badge: shows or hides its object by the saved record's badge flag. One badge is
// live at a time; a second destroys itself.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tamsel {

class NotificationIcon : public engine::Behaviour {
public:
    using OnNotificationStatusChanged = engine::Event<bool>;

    // Stores the flag in the saved record (not saved here) and tells the live badge.
    static void SetNotificationStatus(bool shouldDisplay);

    static inline engine::Ref<NotificationIcon> m_Instance;
    // Holds one empty handler from the start, so raising it never finds it empty.
    static OnNotificationStatusChanged& m_OnNotificationStatusChanged();

    void Awake() override;
    void OnDestroy() override;
    void StatusChanged(bool newStatus);

private:
    int handler = 0;
};

}  // namespace Tamsel
