#pragma once
// Settings of the scene editor's crystal-placement tools, kept as a data asset. Nothing in the
// game reads them.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "foundation/Spline.h"

namespace engine {
class Template;
}

namespace Tamsel {

class ToolSettings : public engine::Asset {
public:
    // Crystals on a circle, spread over an angle range (radians).
    struct CrystalGeneratorCircle {
        engine::Vector2 center;
        float radius = 10.0f;
        int count = 16;
        std::shared_ptr<engine::Template> template_;  // "template" in data
        float angleBase = 0.0f;
        float angleRangeMin = 0.0f;
        float angleRangeMax = 6.2831855f;
    };
    // Crystals along a spline through the control points.
    struct CrystalGeneratorSpline {
        engine::Vector2 center;
        std::vector<engine::Vector2> controlPoints{engine::Vector2()};
        SplineType splineType = SplineType::Linear;
        int count = 16;
        std::shared_ptr<engine::Template> template_;
    };

    std::vector<CrystalGeneratorCircle> m_crystalGeneratorCircleList;
    std::vector<CrystalGeneratorSpline> m_crystalGeneratorSplineList;
};

}  // namespace Tamsel
