#pragma once
// Plugs the UI into the frame: the pointer-over-UI test is installed for as long as the
// module lives, and every frame after the physics steps the canvases are laid out and the
// event system handles the touches. Canvases draw after the cameras (hooked when the first
// canvas or image is enabled).

#include "engine/core/EngineModule.h"

namespace engine {

class UIModule : public EngineModule {
public:
    UIModule();
    ~UIModule() override;
    void UIEvents() override;
};

}  // namespace engine
