#pragma once
// Straight segments between the control points.

#include <vector>

#include "foundation/Spline.h"

namespace Tamsel {

class LinearSpline : public Spline {
public:
    using Node = SplineNode;

    // Needs at least one point.
    explicit LinearSpline(const std::vector<engine::Vector2>& a_controlPoints);

    engine::Vector2 GetPosByTime(float a_time) const override;
    void DebugDraw(engine::Vector2 a_pos, engine::Color a_color) const override;

    const std::vector<Node>& nodes() const { return m_nodes; }
    float totalLength() const { return m_totalLength; }

private:
    std::vector<Node> m_nodes;
    float m_totalLength = 0.0f;
};

}  // namespace Tamsel
