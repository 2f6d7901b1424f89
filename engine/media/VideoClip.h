#pragma once
// A video file under assets/ (any format libavformat reads: WebM, Matroska, YUV4MPEG2...).
// Loading probes it once for its size and rate; a file that is no video loads as a clip
// that plays nothing, with a log line naming it.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class VideoClip : public Asset {
public:
    // The path under assets/ and on disk.
    std::string path;
    std::string fullPath;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;

    bool valid() const { return width > 0 && height > 0; }

    // Probes the file; an invalid clip (and a log line) when it is no video.
    static std::shared_ptr<VideoClip> Load(const std::string& assetPath);
};

}  // namespace engine
