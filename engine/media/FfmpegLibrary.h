#pragma once

namespace engine {

// FFmpeg, opened on first use and kept private to the media module (not in the process's
// global symbol scope). The av* functions the module calls are defined in FfmpegLibrary.cpp
// and forward to the library; without it they answer as FFmpeg does on failure.
class FfmpegLibrary {
public:
    // True once a media call has opened the libraries.
    static bool Loaded();
    // Opens them now if not yet tried; false (with a logged reason) when they cannot be opened.
    static bool Available();
};

}  // namespace engine
