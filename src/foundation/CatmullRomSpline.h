#pragma once
// A smooth uniform Catmull-Rom curve through every control point, with mirrored phantom
// points at both ends. Segment lengths are measured once, as polylines of 1000 steps; inside
// a segment distance maps to the curve parameter linearly.

#include <vector>

#include "foundation/Spline.h"

namespace Tamsel {

class CatmullRomSpline : public Spline {
public:
    using Node = SplineNode;
    static constexpr int LengthSamples = 1000;

    // Needs at least one point.
    explicit CatmullRomSpline(const std::vector<engine::Vector2>& a_controlPoints);

    engine::Vector2 GetPosByTime(float a_time) const override;
    void DebugDraw(engine::Vector2 a_pos, engine::Color a_color) const override;

    // The point at a distance along the curve.
    engine::Vector2 GetPosByLength(float a_length) const;
    // The point at curve parameter a_time (0 to 1) inside the segment starting at a node;
    // raises an index-out-of-range error for an index outside the nodes.
    engine::Vector2 GetPosByTimeInNode(int a_nodeIndex, float a_time) const;
    // The node, or null outside the nodes.
    const Node* GetNodeSafe(int a_nodeIndex) const;

    static engine::Vector2 CatmullRom(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                      engine::Vector3 p3);

    const std::vector<Node>& nodes() const { return m_nodes; }
    float totalLength() const { return m_totalLength; }

private:
    std::vector<Node> m_nodes;
    float m_totalLength = 0.0f;
};

}  // namespace Tamsel
