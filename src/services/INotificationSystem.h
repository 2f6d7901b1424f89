/*
 * The contract between NotificationManager and a platform's notices. The manager calls Initialize
 * on a system it creates itself, but not on one handed to it through SetSystem, so that one must
 * arrive ready for use.
 */
#pragma once
// What a platform's notification system does for the game.

#include <vector>

#include "services/Notification.h"

namespace VeskShared {

class INotificationSystem {
public:
    // NotificationManager deletes its system through a pointer to this type, which needs a virtual
    // destructor.
    virtual ~INotificationSystem() = default;

    virtual int NotificationCount() = 0;
    virtual std::vector<Notification> Notifications() = 0;
    virtual std::vector<Notification> ScheduledNotifications() = 0;
    virtual void Initialize() = 0;
    virtual bool IsValid() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotification(const Notification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void ClearNotifications() = 0;
    virtual Notification GetNotification(int index) = 0;
    virtual void ScheduleNotification(const Notification& notification) = 0;
};

}  // namespace VeskShared
