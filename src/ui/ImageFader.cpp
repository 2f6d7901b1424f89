/*
 * Awake puts the image at the start alpha, then Start either jumps to the end alpha or runs Fade,
 * which moves it there frame by frame. Both paths set isCompletedValue last, after the final
 * alpha.
 */
#include "ui/ImageFader.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"

namespace Tamsel {

void ImageFader::SetAlpha(float a) {
    if (engine::Image* i = image.get()) i->color.a = a;
}

void ImageFader::Awake() {
    SetAlpha(startValue());
    isCompletedValue = false;
}

void ImageFader::Start() {
    if (duration > 0.0f) {
        StartRoutine(Fade());
        return;
    }
    SetAlpha(endValue());
    isCompletedValue = true;
}

engine::Routine ImageFader::Fade() {
    const float step = 1.0f / duration;
    float progress = 0.0f;
    while (progress < 1.0f) {
        // With a duration of 0.5 the step is 2, so a 0.1 s frame adds 0.2. The clamp makes the
        // last pass land exactly on 1 and ends the loop.
        progress = std::min(progress + engine::Time::unscaledDeltaTime() * step, 1.0f);
        SetAlpha(engine::Mathf::SmoothStep(startValue(), endValue(), progress));
        co_await engine::WaitForEndOfFrame{};
    }
    SetAlpha(endValue());
    isCompletedValue = true;
}

ENGINE_REGISTER(ImageFader, engine::Behaviour) {
    type.Field("image", &ImageFader::image);
    type.Field("duration", &ImageFader::duration);
    type.Field("isFadeOut", &ImageFader::isFadeOut);
}

}  // namespace Tamsel
