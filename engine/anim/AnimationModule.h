#pragma once
// Plugs the animators into the frame: every enabled animator advances once per frame, after
// Update and the routines, before LateUpdate.

#include "engine/core/EngineModule.h"

namespace engine {

class AnimationModule : public EngineModule {
public:
    void AfterUpdate() override;
};

}  // namespace engine
