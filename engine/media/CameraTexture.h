#pragma once
// A camera's live picture in a Texture2D. Play opens the camera on the media worker (a
// device is opened without waiting for frames, with the size and rate asked for when they
// are given); from then on the media module updates every playing camera once per frame on
// the main thread: the newest frame that arrived is decoded, converted and uploaded, older
// ones are dropped. Files play as cameras at their own rate on the engine's clock, looped;
// the pattern moves at 20 frames a second. Pause keeps the camera open and the picture still.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/CameraDevices.h"

namespace engine {

class Texture2D;

class CameraTexture {
public:
    // Width and height 16 until the first frame, as a camera that has not started reports.
    static constexpr int UnknownSide = 16;

    explicit CameraTexture(CameraDeviceInfo device, int requestedWidth = 0, int requestedHeight = 0,
                           int requestedFPS = 0);
    ~CameraTexture();
    CameraTexture(const CameraTexture&) = delete;
    CameraTexture& operator=(const CameraTexture&) = delete;

    void Play();
    void Pause();
    // Closes the camera; Play opens it again.
    void Stop();
    bool isPlaying() const { return playing_; }

    const CameraDeviceInfo& device() const { return device_; }
    const std::string& deviceName() const { return device_.name; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int requestedFPS() const { return requestedFPS_; }

    int width() const;
    int height() const;
    // A new picture was uploaded this frame.
    bool didUpdateThisFrame() const { return updated_; }
    // Desktop cameras report no rotation and no mirroring.
    int videoRotationAngle() const { return 0; }
    bool videoVerticallyMirrored() const { return false; }
    // Pictures delivered since Play.
    int framesDelivered() const { return delivered_; }
    // Why the camera shows nothing (it did not open, or stopped delivering); empty when fine.
    const std::string& error() const { return error_; }
    // The picture; never null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Engine side: the media module calls it once per frame.
    static void UpdateAll();
    void Update();
    // Cameras alive now.
    static int liveCount();

private:
    struct OpenJob;
    struct Source;
    void Upload(const uint8_t* rgba, int w, int h);

    CameraDeviceInfo device_;
    int requestedWidth_, requestedHeight_, requestedFPS_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<OpenJob> job_;
    std::unique_ptr<Source> source_;
    bool playing_ = false;
    bool updated_ = false;
    bool reportedError_ = false;
    int delivered_ = 0;
    std::string error_;
};

}  // namespace engine
