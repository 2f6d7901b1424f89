/*
 * Forwards static calls to a single owned notification system. Each public operation runs
 * Initialize first, which creates the desktop system if none is held, and then passes the call on
 * only if the system reports itself valid.
 */
#include "services/NotificationManager.h"

#include "engine/core/Log.h"
#include "services/DesktopNotificationSystem.h"

namespace VeskShared {

void NotificationManager::Initialize() {
    // A system already in place is kept as it is, including one given through SetSystem, which is
    // not initialized here.
    if (m_System) return;
    engine::Log::Info("NotificationManager.Initialize | Initializing Desktop Notification System");
    m_System = std::make_unique<DesktopNotificationSystem>();
    m_System->Initialize();
}

bool NotificationManager::SystemIsValid() {
    return m_System && m_System->IsValid();
}

bool NotificationManager::available() {
    Initialize();
    return SystemIsValid();
}

void NotificationManager::ScheduleNotification(const Notification& notification) {
    Initialize();
    if (SystemIsValid()) m_System->ScheduleNotification(notification);
}

void NotificationManager::CancelNotification(int id) {
    Initialize();
    if (SystemIsValid()) m_System->CancelNotification(id);
}

void NotificationManager::CancelAllNotifications() {
    Initialize();
    if (SystemIsValid()) m_System->CancelAllNotifications();
}

}  // namespace VeskShared
