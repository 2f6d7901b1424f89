#pragma once
// The shape of a weed: its blades, each a chain of control points from the root, with a width
// curve along its length. A weed draws one bone per control point, and the weed shader holds
// at most `MaxControlPoints` of them, so a larger asset is refused when it loads.

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "foundation/ValidatableClass.h"

namespace Tamsel {

class BladeAsset : public TamselNative::ValidatableClass {
public:
    // Degrees: the turn applied to the points.
    float angle = 0.0f;
    // Weed-local, root first.
    std::vector<engine::Vector2> points;
    // Width along the blade, sampled over 0..1.
    engine::AnimationCurve widthCurve;
};

class WeedAsset : public engine::Asset {
public:
    static constexpr int MaxControlPoints = 100;

    std::vector<BladeAsset> blades;

    int controlPointCount() const;
    // A blade of fewer than two points, or more control points than the shader holds, is logged
    // naming the asset and the asset is refused.
    bool OnAfterLoad() override;
    // The same test, answering what is wrong (empty when nothing is).
    std::string Problem() const;
};

}  // namespace Tamsel
