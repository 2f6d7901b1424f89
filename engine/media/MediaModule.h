#pragma once
// The capture and video module: at start-up it asks, on its worker, whether the chosen camera
// can be used (so the first look at the permission finds an answer); every frame it updates
// the playing cameras and video players before the game's hooks run, so a picture that
// arrives is seen by the whole frame; at shutdown it waits for the worker.

#include "engine/core/EngineModule.h"

namespace engine {

class MediaModule : public EngineModule {
public:
    MediaModule();
    ~MediaModule() override;

    static MediaModule* main() { return main_; }

    void Startup() override;
    void BeginFrame() override;
    void Shutdown() override;

private:
    static inline MediaModule* main_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
