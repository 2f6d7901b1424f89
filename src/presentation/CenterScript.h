#pragma once
// Keeps a two-unit quad on the main camera after every frame update: scaled to cover the
// view, to fill it exactly, to cover it from its centre in every direction, or as a repeating
// layer that drifts at half the camera's speed (Repeat).

#include <limits>

#include "engine/core/Component.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

enum class QuadDisplayMode { Scale = 0, Fill = 1, Repeat = 2, Radial = 3 };

class CenterScript : public engine::Behaviour {
public:
    // After the camera has moved in its own late step.
    static constexpr int executionOrder = 1000;
    static constexpr float QuadSize = 2.0f;

    QuadDisplayMode mode = QuadDisplayMode::Scale;
    bool scaleZ = false;
    float scale = 1.0f;
    // Set once the old entry point below has been used (and reported).
    static inline bool DEBUG_logAssert = false;

    void LateUpdate() override;

    // Kept for old callers: only reports its use, once per run.
    static void Apply(engine::Transform& transform, QuadDisplayMode mode, bool scaleZ, float scale);

    static void Describe(engine::TypeBuilder<CenterScript>& type);
};

}  // namespace Tamsel
