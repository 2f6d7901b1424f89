#pragma once
// Fades a mesh renderer's own material colour in from clear, after a delay, in game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace Tamsel {

class SpriteFadeIn : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> sprite;
    float delay = 0.0f;
    float duration = 0.0f;

    void Start() override;

private:
    engine::Routine FadeIn();
    void SetAlpha(float a);
};

}  // namespace Tamsel
