/*
 * Turns a video path into a clip asset by opening a decoder just long enough to read size and
 * rate, and registers that loader for the video file endings.
 */
#include "engine/media/VideoClip.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/media/VideoDecoder.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(VideoClip, Asset) {}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& assetPath) {
    auto clip = std::make_shared<VideoClip>();
    clip->path = assetPath;
    clip->fullPath = Assets::FullPath(assetPath);
    // The name is the file name without its ending: clips/intro.webm becomes intro.
    clip->SetName(std::filesystem::path(assetPath).stem().string());
    VideoDecoder::Request request;
    request.path = clip->fullPath;
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(request, error);
    if (!decoder) {
        // Width and height stay 0, so valid() is false, though path and name are set.
        Log::Error("{}: {}; the clip plays nothing", assetPath, error);
        return clip;
    }
    clip->width = decoder->width();
    clip->height = decoder->height();
    clip->frameRate = decoder->frameRate();
    return clip;
}

namespace {

// Exists for its initialiser, which registers the loaders during static initialisation.
const bool registered = [] {
    for (const char* ending : {".webm", ".mkv", ".y4m", ".mp4", ".avi", ".ogv", ".mov"})
        Assets::RegisterLoader(
            ending, [](const std::string& path) -> std::shared_ptr<Asset> { return VideoClip::Load(path); });
    return true;
}();

}  // namespace

}  // namespace engine
