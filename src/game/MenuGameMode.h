#pragma once
// The older vertically scrolling garden mode. No scene flow creates it and nothing sets
// `main`, so the world components that ask for it (the spice-bag pickup's tap, the gate
// recharge animation's tap) always find none.

#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "game/GameMode.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class MenuGameMode : public GameMode {
public:
    // What the garden menu hands to its next visit.
    struct TopGardenAnim {
        int lastStageGateIndex = -1;
        int lastStageVariation = -1;
    };

    static inline engine::Ref<MenuGameMode> main;
    static TopGardenAnim topGardenAnim;

    float dragSpeed = 4000.0f;
    float dragSlowDownFactor = 0.95f;
    float menuCameraViewHeight = 100.0f;
    bool canScroll = true;
    float forceCameraNewContentHeight = std::numeric_limits<float>::infinity();
    std::vector<engine::Ref<engine::SceneObject>> stageGates;
    std::vector<engine::Ref<engine::SceneObject>> newStageGates;

    bool stageGateAnimationPlaying() const { return stageGateAnimationPlayingValue; }
    // Puts the camera's lower view edge at `height`.
    void FocusCamera(float height);

protected:
    bool stageGateAnimationPlayingValue = false;
};

inline MenuGameMode::TopGardenAnim MenuGameMode::topGardenAnim;

}  // namespace Tamsel
