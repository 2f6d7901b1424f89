/*
 * Connects the engine's start-up, frame and shutdown calls to the camera permission, the playing
 * media and the worker.
 */
#include "engine/media/MediaModule.h"

#include "engine/media/CameraPermission.h"
#include "engine/media/CameraTexture.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

MediaModule::MediaModule() {
    main_ = this;
}

MediaModule::~MediaModule() {
    Shutdown();
    // A module constructed later may have taken main_, and is left in place.
    if (main_ == this) main_ = nullptr;
}

void MediaModule::Startup() {
    if (!CameraPermission::probed() && CameraPermission::state() != CameraPermissionState::Polling)
        CameraPermission::Request({}, {});
}

void MediaModule::BeginFrame() {
    CameraTexture::UpdateAll();
    VideoPlayer::UpdateAll();
}

void MediaModule::Shutdown() {
    // The destructor calls this again after a normal shutdown.
    if (shutDown_) return;
    shutDown_ = true;
    MediaWorker::Shutdown();
}

}  // namespace engine
