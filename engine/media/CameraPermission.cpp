/*
 * Keeps one process-wide answer about camera use and refreshes it with a probe on the media
 * worker. Requests queue their handlers and share a running probe; the probe opens devices without
 * the lock, then stores its result and takes the handlers under it. Readers copy the last stored
 * values and never wait for a probe.
 */
#include "engine/media/CameraPermission.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

namespace {

struct PermissionState {
    std::mutex mutex;
    CameraPermissionState state = CameraPermissionState::Unknown;
    bool granted = false;
    bool probed = false;
    bool probing = false;
    std::string reason;
    std::vector<CameraDeviceInfo> devices;
    std::vector<CameraPermission::Handler> granted_, denied_;
    // Raised by Reset. A probe carries the value it started with, so one started at 0 finds 1
    // afterwards and drops its result.
    uint64_t generation = 0;
};

PermissionState& State() {
    static PermissionState s;
    return s;
}

// True when the camera opens; `why` says what went wrong otherwise.
bool TryOpen(const CameraDeviceInfo& device, std::string& why) {
    if (device.kind == CameraDeviceKind::Pattern) return true;
    VideoDecoder::Request request;
    request.path = device.name;
    request.device = device.kind == CameraDeviceKind::Device;
    // The decoder is destroyed as soon as it is compared, so the probe does not keep the camera
    // open.
    return VideoDecoder::Open(request, why) != nullptr;
}

void Probe(uint64_t generation) {
    std::vector<CameraDeviceInfo> devices = CameraDevices::List();
    bool ok = devices.empty();
    std::string reason;
    for (const CameraDeviceInfo& d : devices) {
        std::string why;
        if (TryOpen(d, why)) {
            ok = true;
            break;
        }
        // The first failure is the one reported, even if later cameras fail for other reasons.
        if (reason.empty()) reason = d.name + ": " + why;
    }
    if (ok) reason.clear();
    std::vector<CameraPermission::Handler> call;
    {
        PermissionState& s = State();
        std::lock_guard lock(s.mutex);
        if (generation != s.generation) return;  // reset meanwhile: the answer is stale
        s.devices = std::move(devices);
        s.granted = ok;
        s.reason = reason;
        s.probed = true;
        s.probing = false;
        s.state = ok ? CameraPermissionState::Granted : CameraPermissionState::Denied;
        // Handlers are moved out and called after the lock is released; one that calls Request or
        // state() would otherwise deadlock on this mutex.
        call = ok ? std::move(s.granted_) : std::move(s.denied_);
        s.granted_.clear();
        s.denied_.clear();
    }
    if (!ok) Log::Warning("The camera cannot be used: {}", reason);
    for (auto& h : call)
        if (h) h();
}

}  // namespace

void CameraPermission::Request(Handler onGranted, Handler onDenied) {
    PermissionState& s = State();
    uint64_t generation = 0;
    {
        std::lock_guard lock(s.mutex);
        s.granted_.push_back(std::move(onGranted));
        s.denied_.push_back(std::move(onDenied));
        // The handlers are already queued, so the running probe will answer this request too.
        if (s.probing) return;
        s.probing = true;
        // Only the state changes here; granted, reason and devices keep the previous answer until
        // the probe ends.
        s.state = CameraPermissionState::Polling;
        generation = s.generation;
    }
    MediaWorker::Post([generation] { Probe(generation); });
}

bool CameraPermission::granted() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    return s.granted;
}

CameraPermissionState CameraPermission::state() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    return s.state;
}

std::string CameraPermission::reason() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    return s.reason;
}

std::vector<CameraDeviceInfo> CameraPermission::devices() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    return s.devices;
}

bool CameraPermission::probed() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    return s.probed;
}

void CameraPermission::Reset() {
    PermissionState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.generation;
    s.state = CameraPermissionState::Unknown;
    // Clearing probing lets the next Request post a new probe even while an outdated one still
    // runs. Handlers waiting at this point are dropped without being called.
    s.granted = s.probed = s.probing = false;
    s.reason.clear();
    s.devices.clear();
    s.granted_.clear();
    s.denied_.clear();
}

}  // namespace engine
