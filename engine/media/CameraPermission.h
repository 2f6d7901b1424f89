#pragma once
// The desktop's answer to "may the game use the camera": a probe on the media worker lists
// the chosen cameras and tries to open them. Granted when one opens, or when there is no
// camera at all (nothing to ask); refused when cameras exist and none opens, keeping the
// reason (the device and the system's text: "Permission denied", "Device or resource busy").
// Reading the answer never opens a device; only a probe does.

#include <functional>
#include <string>
#include <vector>

#include "engine/media/CameraDevices.h"

namespace engine {

enum class CameraPermissionState { Unknown = 0, Polling = 1, Denied = 2, Granted = 3 };

class CameraPermission {
public:
    using Handler = std::function<void()>;

    // Starts a probe unless one runs. The handler that fits the answer is called on the
    // worker thread when the probe ends (both may be empty).
    static void Request(Handler onGranted, Handler onDenied);
    // Granted by the last probe that finished.
    static bool granted();
    static CameraPermissionState state();
    // Why the last probe refused; empty when it did not.
    static std::string reason();
    // The cameras the last probe found (empty before any probe).
    static std::vector<CameraDeviceInfo> devices();
    // A probe ran to its end since start-up (or the last Reset).
    static bool probed();
    // Forgets every answer (a new camera choice, tests).
    static void Reset();
};

}  // namespace engine
