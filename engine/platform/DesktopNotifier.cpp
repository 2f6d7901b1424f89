/*
 * Connects to the session bus once, at construction, and from then on maps the caller's keys to
 * libnotify objects. When a step of the setup fails, the object stays unavailable with the problem
 * as text, and Show returns false without touching the library. Show creates or updates the entry
 * of a key, and Close removes it. The map owns one reference to each notification.
 */
#include "engine/platform/DesktopNotifier.h"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Turns a GLib error into text, frees it and nulls the caller's pointer, so the same variable can
// be used again. The fallback covers calls that fail without setting an error.
std::string TakeError(GError*& error, const char* fallback) {
    std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    error = nullptr;
    return text;
}

}  // namespace

DesktopNotifier::DesktopNotifier() {
    GError* error = nullptr;
    // The bus connection is shared with libnotify; a bus that goes away must not end the game.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        problem_ = "no session bus: " + TakeError(error, "unknown error");
        return;
    }
    // The connection from g_bus_get_sync is a shared one that ends the process on close by
    // default. The setting stays with the connection after our reference is dropped.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    g_object_unref(bus);
    if (!notify_is_initted() && !notify_init("Tamsel")) {
        problem_ = "the notification library did not start";
        return;
    }
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
    if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion)) {
        problem_ = "no notification server on the session bus";
        return;
    }
    serverName_ = name ? name : "";
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocolVersion);
    available_ = true;
}

DesktopNotifier::~DesktopNotifier() {
    // Drops the references only; notices still on screen are not closed here. CloseAll does that.
    for (auto& [key, n] : shown_) g_object_unref(static_cast<NotifyNotification*>(n));
    shown_.clear();
}

bool DesktopNotifier::Show(int key, const Notice& notice) {
    if (!available_) return false;
    NotifyNotification* n = nullptr;
    if (auto it = shown_.find(key); it != shown_.end()) {
        n = static_cast<NotifyNotification*>(it->second);
        // Updating the same object lets the show call below replace the notice on screen instead
        // of adding a second one.
        notify_notification_update(n, notice.summary.c_str(), notice.body.c_str(),
                                   notice.iconPath.empty() ? nullptr : notice.iconPath.c_str());
    } else {
        n = notify_notification_new(notice.summary.c_str(), notice.body.c_str(),
                                    notice.iconPath.empty() ? nullptr : notice.iconPath.c_str());
        // Stores the reference the constructor call returned; Close and the destructor release it.
        shown_.emplace(key, n);
    }
    notify_notification_set_app_name(n, "Tamsel");
    if (!notice.soundName.empty())
        notify_notification_set_hint(n, "sound-name", g_variant_new_string(notice.soundName.c_str()));
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        Log::Warning("Notifications: the notice could not be shown ({})", TakeError(error, "unknown error"));
        return false;
    }
    return true;
}

void DesktopNotifier::Close(int key) {
    auto it = shown_.find(key);
    if (it == shown_.end()) return;
    auto* n = static_cast<NotifyNotification*>(it->second);
    GError* error = nullptr;
    if (!notify_notification_close(n, &error))
        Log::Warning("Notifications: the notice could not be closed ({})", TakeError(error, "unknown error"));
    g_object_unref(n);
    // The entry goes even when the server reports an error, and CloseAll relies on that to come to
    // an end.
    shown_.erase(it);
}

}  // namespace engine

namespace engine {

// Close erases the entry it is given, so the loop takes the first key afresh each time rather than
// holding an iterator across the call.
void DesktopNotifier::CloseAll() {
    while (!shown_.empty()) Close(shown_.begin()->first);
}

}  // namespace engine
