/*
 * Turns the stored camera choice into a list of devices to open. The choice is one process-wide
 * string behind a mutex; listing copies it, then either answers from the word alone or scans /dev
 * and asks the video nodes what they can do. Nothing is cached, so each scan sees the nodes
 * present at that moment.
 */
#include "engine/media/CameraDevices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

std::mutex& ChoiceMutex() {
    static std::mutex m;
    return m;
}

std::string& ChoiceValue() {
    static std::string choice = "auto";
    return choice;
}

// Name order with numbers compared as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // Without leading zeros the longer run of digits is the larger number: video2 against
            // video10 compares lengths 1 and 2. Nothing is converted to an integer, so long runs
            // cannot overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name ran out first; the one with less left sorts first, as video before video0.
    return a.size() - i < b.size() - j;
}

}  // namespace

void CameraDevices::SetChoice(std::string choice) {
    std::lock_guard lock(ChoiceMutex());
    ChoiceValue() = std::move(choice);
}

std::string CameraDevices::choice() {
    std::lock_guard lock(ChoiceMutex());
    return ChoiceValue();
}

std::vector<std::string> CameraDevices::CaptureNodes() {
    // Asked of the driver directly (as libavdevice does): a start without a camera then never
    // loads FFmpeg. Metadata and output nodes are left out.
    std::vector<std::string> nodes;
    // With the error code, a /dev that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("video")) continue;
        const std::string path = entry.path().string();
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // capabilities covers the whole device, device_caps just this node. A webcam's
            // metadata node would pass as a camera if the first were used.
            const uint32_t caps =
                (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            if (caps & V4L2_CAP_VIDEO_CAPTURE) nodes.push_back(path);
        }
        ::close(fd);
    }
    std::sort(nodes.begin(), nodes.end(), NaturalLess);
    return nodes;
}

std::vector<CameraDeviceInfo> CameraDevices::List() {
    // choice() returns a copy that lives until the call ends, so the view stays valid and the
    // mutex is not held while devices are opened.
    return List(choice());
}

std::vector<CameraDeviceInfo> CameraDevices::List(std::string_view choice) {
    std::vector<CameraDeviceInfo> out;
    if (choice == "none" || choice.empty()) return out;
    if (choice == "pattern") {
        out.push_back({"pattern", CameraDeviceKind::Pattern, false});
        return out;
    }
    if (choice == "auto") {
        for (std::string& node : CaptureNodes())
            out.push_back({std::move(node), CameraDeviceKind::Device, false});
        return out;
    }
    if (choice.starts_with("/dev/video")) {
        for (std::string& node : CaptureNodes())
            if (node == choice) out.push_back({std::move(node), CameraDeviceKind::Device, false});
        return out;
    }
    // Any other text is taken as a file path; whether it exists shows only when it is opened.
    out.push_back({std::string(choice), CameraDeviceKind::File, false});
    return out;
}

}  // namespace engine
