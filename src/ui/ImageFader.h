#pragma once
// Fades an image's alpha in or out over `duration` seconds of unscaled time (so it also runs
// while the game is paused), smoothly at both ends. The image starts at the fade's start
// alpha at creation; whoever waits for the fade reads isCompleted.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Tamsel {

class ImageFader : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float duration = 0.0f;
    bool isFadeOut = false;

    bool isCompleted() const { return isCompletedValue; }
    float startValue() const { return isFadeOut ? 1.0f : 0.0f; }
    float endValue() const { return isFadeOut ? 0.0f : 1.0f; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine Fade();
    void SetAlpha(float a);

    bool isCompletedValue = false;
};

}  // namespace Tamsel
