#pragma once
// Which cameras the game may use, as the `--camera` option chose them:
//   auto      the V4L2 capture devices, in name order (video2 before video10)
//   none      no camera at all
//   pattern   a generated picture (CameraPattern)
//   /dev/...  that V4L2 device only; a missing node or one without video capture is no camera
//   FILE      a video file, played as a camera (looped)
// Desktop cameras report no facing: none of them is front-facing.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CameraDeviceKind { Device, File, Pattern };

struct CameraDeviceInfo {
    std::string name;  // the device node, the file's path, or "pattern"
    CameraDeviceKind kind = CameraDeviceKind::Device;
    bool isFrontFacing = false;
};

class CameraDevices {
public:
    // The choice the media module uses; "auto" until set. Any thread may read it.
    static void SetChoice(std::string choice);
    static std::string choice();

    // The cameras of the current choice. Blocks (device nodes are opened and asked what they
    // are), so the media module calls it on its worker.
    static std::vector<CameraDeviceInfo> List();
    // The same for a given choice.
    static std::vector<CameraDeviceInfo> List(std::string_view choice);
    // The V4L2 nodes that capture video, in name order.
    static std::vector<std::string> CaptureNodes();
};

}  // namespace engine
