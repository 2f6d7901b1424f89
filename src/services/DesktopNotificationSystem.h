#pragma once
// The desktop's notification system: the game keeps the schedule in memory and shows each
// notice at its local time while it runs, through the desktop's notification service (summary
// = title, body = message, the game's icon, a sound through the sound-name hint). A repeat is
// armed again by its span; scheduling an id again replaces it; a cancel drops a pending notice
// and closes a shown one. A notice due after the game has quit is not shown: the desktop has no
// scheduler to hand it to. Without a notification service it is not valid and does nothing.

#include <map>
#include <memory>
#include <vector>

#include "services/INotificationSystem.h"

namespace engine {
class DesktopNotifier;
}

namespace VeskShared {

class DesktopNotificationSystem : public INotificationSystem {
public:
    static constexpr const char* SoundName = "message-new-instant";

    DesktopNotificationSystem();
    ~DesktopNotificationSystem() override;

    // The queries are not supported: each throws "not implemented".
    int NotificationCount() override;
    std::vector<Notification> Notifications() override;
    std::vector<Notification> ScheduledNotifications() override;
    void ClearNotifications() override;
    Notification GetNotification(int index) override;

    void Initialize() override;
    bool IsValid() override;
    void CancelAllNotifications() override;
    void CancelNotification(const Notification& notification) override;
    void CancelNotification(int id) override;
    void ScheduleNotification(const Notification& notification) override;

    // Shows what is due; the platform services' pump calls it every frame.
    void Pump();
    bool IsPending(int id) const { return pending_.count(id) != 0; }

private:
    std::unique_ptr<engine::DesktopNotifier> notifier_;
    std::map<int, Notification> pending_;
    int pumpHandler_ = 0;
};

}  // namespace VeskShared
