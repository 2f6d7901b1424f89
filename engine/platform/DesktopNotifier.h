#pragma once
// Notices on the desktop through the freedesktop notification service (libnotify over the
// session D-Bus). Each notice has a key of the caller's; showing a key again replaces the
// notice on screen, closing it takes it away.

#include <map>
#include <string>

namespace engine {

class DesktopNotifier {
public:
    struct Notice {
        std::string summary;
        std::string body;
        std::string iconPath;   // a file; empty: none
        std::string soundName;  // a freedesktop sound name; empty: silent
    };

    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // A session bus with a notification server on it; why not otherwise.
    bool available() const { return available_; }
    const std::string& problem() const { return problem_; }
    const std::string& serverName() const { return serverName_; }

    // False, with a warning, when the server refused it.
    bool Show(int key, const Notice& notice);
    // Closes the notice of `key` when one is shown.
    void Close(int key);
    void CloseAll();
    bool IsShown(int key) const { return shown_.count(key) != 0; }

private:
    bool available_ = false;
    std::string problem_;
    std::string serverName_;
    std::map<int, void*> shown_;  // key -> NotifyNotification
};

}  // namespace engine
