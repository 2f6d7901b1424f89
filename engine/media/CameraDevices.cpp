#include "engine/media/CameraDevices.h"

#include <algorithm>
#include <cctype>
#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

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
    avdevice_register_all();
    std::vector<std::string> nodes;
    const AVInputFormat* v4l2 = av_find_input_format("video4linux2");
    if (!v4l2) return nodes;
    // libavdevice opens each /dev/video node and keeps those that capture video (metadata
    // nodes and output devices are left out).
    AVDeviceInfoList* list = nullptr;
    if (avdevice_list_input_sources(v4l2, nullptr, nullptr, &list) >= 0 && list) {
        for (int i = 0; i < list->nb_devices; ++i)
            if (list->devices[i] && list->devices[i]->device_name)
                nodes.emplace_back(list->devices[i]->device_name);
    }
    avdevice_free_list_devices(&list);
    std::sort(nodes.begin(), nodes.end(), NaturalLess);
    return nodes;
}

std::vector<CameraDeviceInfo> CameraDevices::List() {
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
    out.push_back({std::string(choice), CameraDeviceKind::File, false});
    return out;
}

}  // namespace engine
