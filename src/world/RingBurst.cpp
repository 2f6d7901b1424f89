#include "world/RingBurst.h"

#include "foundation/Mathf2.h"

namespace Tamsel {

engine::Vector2 RingBurst::Offset(int index, int count, float t) {
    if (count <= 0) return engine::Vector2::zero();
    const float step = FullTurn / static_cast<float>(count);
    // Past 1 s the ease would fall back below 1 (t summed from steps overshoots): hold it open.
    const float u = 1.0f - engine::Mathf::Clamp01(t);
    const float s = engine::Mathf::Clamp01(1.0f - u * u);
    return Mathf2::AngleVec(static_cast<float>(index) * step) * (Radius * s);
}

}  // namespace Tamsel
