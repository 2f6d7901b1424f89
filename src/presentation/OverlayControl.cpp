#include "presentation/OverlayControl.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void OverlayControl::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void OverlayControl::FadeOut(float, float) {
    targetAlphaValue = 1.0f;
    ++fadeCountValue;
}

void OverlayControl::FadeIn(float, float) {
    targetAlphaValue = 0.0f;
    ++fadeCountValue;
}

ENGINE_REGISTER(OverlayControl, engine::Behaviour) {}

}  // namespace Tamsel
