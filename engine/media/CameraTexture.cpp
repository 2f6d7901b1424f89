#include "engine/media/CameraTexture.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/CameraPattern.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::vector<CameraTexture*>& Live() {
    static std::vector<CameraTexture*> live;
    return live;
}

}  // namespace

// An open that runs on the worker; the camera takes its result on a later frame. A camera
// destroyed meanwhile just drops its share, and the decoder closes with the job.
struct CameraTexture::OpenJob {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<VideoDecoder> decoder;
    std::string error;
};

// What delivers the frames: a decoder (device or file) or the pattern.
struct CameraTexture::Source {
    std::unique_ptr<VideoDecoder> decoder;
    VideoDecoder::Frame frame;
    std::vector<uint8_t> pattern;
    double clock = 0.0;  // seconds played (files and the pattern)
    int64_t shown = -1;  // index of the frame on the texture
};

CameraTexture::CameraTexture(CameraDeviceInfo device, int requestedWidth, int requestedHeight,
                             int requestedFPS)
    : device_(std::move(device)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS),
      texture_(std::make_shared<Texture2D>(UnknownSide, UnknownSide)) {
    texture_->SetName("Camera " + device_.name);
    Live().push_back(this);
}

CameraTexture::~CameraTexture() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int CameraTexture::liveCount() {
    return static_cast<int>(Live().size());
}

int CameraTexture::width() const {
    return delivered_ > 0 ? texture_->width() : UnknownSide;
}
int CameraTexture::height() const {
    return delivered_ > 0 ? texture_->height() : UnknownSide;
}

void CameraTexture::Play() {
    playing_ = true;
    if (source_ || job_) return;
    if (device_.kind == CameraDeviceKind::Pattern) {
        source_ = std::make_unique<Source>();
        return;
    }
    auto job = std::make_shared<OpenJob>();
    job_ = job;
    VideoDecoder::Request request;
    request.path = device_.name;
    request.device = device_.kind == CameraDeviceKind::Device;
    if (request.device) {
        request.width = requestedWidth_;
        request.height = requestedHeight_;
        request.frameRate = requestedFPS_;
    }
    MediaWorker::Post([job, request] {
        std::string error;
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(request, error);
        std::lock_guard lock(job->mutex);
        job->decoder = std::move(decoder);
        job->error = std::move(error);
        job->done = true;
    });
}

void CameraTexture::Pause() {
    playing_ = false;
}

void CameraTexture::Stop() {
    playing_ = false;
    updated_ = false;
    source_.reset();
    job_.reset();
}

void CameraTexture::UpdateAll() {
    // A copy: an update never adds or removes cameras, but stay safe if one ever does.
    const std::vector<CameraTexture*> live = Live();
    for (CameraTexture* c : live) c->Update();
}

void CameraTexture::Upload(const uint8_t* rgba, int w, int h) {
    if (w != texture_->width() || h != texture_->height()) texture_->Reinitialize(w, h);
    texture_->SetPixelBlock(0, 0, w, h, rgba);
    texture_->Apply(false);
    updated_ = true;
    ++delivered_;
}

void CameraTexture::Update() {
    updated_ = false;
    if (job_) {
        std::lock_guard lock(job_->mutex);
        if (!job_->done) return;
        if (job_->decoder) {
            source_ = std::make_unique<Source>();
            source_->decoder = std::move(job_->decoder);
            error_.clear();
        } else {
            error_ = device_.name + ": " + job_->error;
            if (!reportedError_) Log::Error("Camera {} does not open: {}", device_.name, job_->error);
            reportedError_ = true;
        }
        job_.reset();
    }
    if (!source_) return;
    Source& s = *source_;
    if (device_.kind == CameraDeviceKind::Device) {
        if (!playing_) {
            s.decoder->DrainDevice();
            return;
        }
        bool lost = false;
        std::string why;
        if (s.decoder->PollDevice(s.frame, lost, why))
            Upload(s.frame.rgba.data(), s.frame.width, s.frame.height);
        if (lost) {
            error_ = device_.name + ": " + why;
            Log::Error("Camera {} stopped delivering: {}", device_.name, why);
            source_.reset();
        }
        return;
    }
    if (!playing_) return;
    // Files and the pattern run on the engine's clock, so runs on a virtual clock repeat.
    const double rate =
        device_.kind == CameraDeviceKind::Pattern ? CameraPattern::FrameRate : s.decoder->frameRate();
    const int64_t target = static_cast<int64_t>(std::floor(s.clock * rate + 1e-4));
    s.clock += Time::unscaledDeltaTime();
    if (target <= s.shown) return;
    if (device_.kind == CameraDeviceKind::Pattern) {
        CameraPattern::Draw(static_cast<int>(target % 1000000), s.pattern);
        s.shown = target;
        Upload(s.pattern.data(), CameraPattern::Width, CameraPattern::Height);
        return;
    }
    // Catch up in order, converting only the frame that is shown; a long stall (more than a
    // second behind) jumps instead of decoding everything it missed.
    int64_t skip = target - s.shown - 1;
    if (skip > static_cast<int64_t>(rate)) skip = 0;
    for (int64_t i = 0; i < skip; ++i)
        if (!s.decoder->NextFrame(nullptr)) break;
    if (s.decoder->NextFrame(&s.frame)) {
        s.shown = target;
        Upload(s.frame.rgba.data(), s.frame.width, s.frame.height);
    } else {
        error_ = device_.name + ": no frame decodes";
        Log::Error("Camera {}: no frame decodes", device_.name);
        source_.reset();
    }
}

}  // namespace engine
