/*
 * Keeps notices in a map by id until they fall due, then hands them to the desktop notifier.
 * Initialize has to come first: it creates the notifier and, if that is available, hooks Pump to
 * the platform services' pump. Until then scheduling and cancelling return without effect, so a
 * notice scheduled earlier is dropped, not kept.
 */
#include "services/DesktopNotificationSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/PlatformServices.h"

namespace VeskShared {

namespace {

// Marked noreturn so that the queries below can end in this call without returning a value.
[[noreturn]] void NotImplemented() {
    throw engine::NotSupportedException("not implemented");
}

}  // namespace

DesktopNotificationSystem::DesktopNotificationSystem() = default;

DesktopNotificationSystem::~DesktopNotificationSystem() {
    // The handler captures this, so it must be removed before the object goes. Zero means that
    // none was registered.
    if (pumpHandler_) engine::PlatformServices::pumped.Remove(pumpHandler_);
}

int DesktopNotificationSystem::NotificationCount() {
    NotImplemented();
}
std::vector<Notification> DesktopNotificationSystem::Notifications() {
    NotImplemented();
}
std::vector<Notification> DesktopNotificationSystem::ScheduledNotifications() {
    NotImplemented();
}
void DesktopNotificationSystem::ClearNotifications() {
    NotImplemented();
}
Notification DesktopNotificationSystem::GetNotification(int) {
    NotImplemented();
}

void DesktopNotificationSystem::Initialize() {
    notifier_ = std::make_unique<engine::DesktopNotifier>();
    if (!notifier_->available()) {
        engine::Log::Info("Notifications: {}; the game's notices are not shown", notifier_->problem());
        return;
    }
    pumpHandler_ = engine::PlatformServices::pumped.Add([this] { Pump(); });
}

bool DesktopNotificationSystem::IsValid() {
    return notifier_ && notifier_->available();
}

void DesktopNotificationSystem::ScheduleNotification(const Notification& notification) {
    if (!IsValid()) return;
    pending_.insert_or_assign(notification.id, notification);
}

void DesktopNotificationSystem::CancelNotification(int id) {
    if (!IsValid()) return;
    // Nothing pending and nothing shown: nothing to say to the server (this runs every frame
    // while the light catcher charges).
    pending_.erase(id);
    // Tested apart from the pending map, because a repeat stays pending after it has been shown
    // and may be in both places.
    if (notifier_->IsShown(id)) notifier_->Close(id);
}

void DesktopNotificationSystem::CancelNotification(const Notification& notification) {
    CancelNotification(notification.id);
}

void DesktopNotificationSystem::CancelAllNotifications() {
    if (!IsValid()) return;
    pending_.clear();
    notifier_->CloseAll();
}

void DesktopNotificationSystem::Pump() {
    if (!IsValid() || pending_.empty()) return;
    // Read once, so that the whole pass compares against the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    // Erasing an entry inside the range loop would invalidate its iterator, so finished ids are
    // collected and erased afterwards.
    std::vector<int> fired;
    for (auto& [id, n] : pending_) {
        if (n.dateTime > now) continue;
        engine::DesktopNotifier::Notice notice;
        notice.summary = n.title;
        notice.body = n.message;
        notice.iconPath = engine::Assets::FullPath("textures/creature/tamsel/body.png");
        notice.soundName = SoundName;
        notifier_->Show(id, notice);
        const Notification::Duration span = n.repeatSpan();
        // The span must be positive or the loop below would never get past now; a repeat without
        // one counts as a single notice. A notice due at 10:00 with a span of one hour, pumped at
        // 12:30, is shown once and armed for 13:00.
        if (n.repeat && span > Notification::Duration::zero()) {
            // Armed again for the next time after now; missed repeats are not shown at once.
            while (n.dateTime <= now) n.dateTime = n.dateTime.AddTicks(span.count());
        } else {
            fired.push_back(id);
        }
    }
    for (int id : fired) pending_.erase(id);
}

}  // namespace VeskShared
