#pragma once
// One FFmpeg pipeline for every moving picture the game shows: V4L2 cameras through
// libavdevice, video files and clips through libavformat; frames are decoded with libavcodec
// and converted to RGBA rows bottom first (as Texture2D keeps them) with libswscale.
// Opening can block (a webcam starts streaming, a file is probed): call Open off the main
// thread. The rest is cheap enough for the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    struct Request {
        std::string path;     // a file system path, or a /dev/video node with `device`
        bool device = false;  // a V4L2 capture device, read without waiting
        int width = 0;        // device request: 0 keeps the device's default size
        int height = 0;
        int frameRate = 0;  // device request: 0 keeps the device's default rate
    };

    // A decoded frame, RGBA rows bottom first.
    struct Frame {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
    };

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Null with the reason in `error` (the system's text, such as "Permission denied") when
    // the path cannot be opened or holds no video.
    static std::unique_ptr<VideoDecoder> Open(const Request& request, std::string& error);

    const std::string& path() const;
    bool isDevice() const;
    // The stream's size as declared (0 until known); frames carry their own.
    int width() const;
    int height() const;
    // Frames per second: the file's rate, else the device's, else 25.
    double frameRate() const;

    // Devices: takes every packet that is ready without waiting and converts the newest
    // decoded picture into `out`. True with a new frame. `lost` turns true when the device
    // stops delivering for good (unplugged); `error` then says why.
    bool PollDevice(Frame& out, bool& lost, std::string& error);
    // Devices: drops whatever is ready (a paused camera keeps the driver from stalling).
    void DrainDevice();
    // Files: decodes the next frame in order, starting over at the end when `loop` is set.
    // Converts it into `out` when given (skipped frames are only decoded). False at the end
    // without `loop`, or when nothing can be decoded.
    bool NextFrame(Frame* out, bool loop = true);

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
