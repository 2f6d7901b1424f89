#pragma once
// What game code calls to plan and cancel local notices. The platform's system is made on
// the first call; while it is not valid every call does nothing.

#include <memory>
#include <utility>

#include "services/INotificationSystem.h"

namespace VeskShared {

class NotificationManager {
public:
    static void ScheduleNotification(const Notification& notification);
    static void CancelNotification(int id);
    static void CancelAllNotifications();

    // Makes the system when there is none; true when it can take notices.
    static bool available();

    // The system in use (made on first use); tests look at it.
    static INotificationSystem* system() { return m_System.get(); }
    // Puts a system of the caller's in place (tests record what the game plans).
    static void SetSystem(std::unique_ptr<INotificationSystem> system) { m_System = std::move(system); }
    // Forgets the system (tests).
    static void Reset() { m_System.reset(); }

private:
    static void Initialize();
    static bool SystemIsValid();

    static inline std::unique_ptr<INotificationSystem> m_System;
};

}  // namespace VeskShared
