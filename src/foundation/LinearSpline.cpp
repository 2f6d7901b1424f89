/*
 * Stores with each point the offset and length to the next one, and finds a position by walking
 * those lengths, so time runs evenly over distance and not over the number of points.
 */
#include "foundation/LinearSpline.h"

#include "foundation/DebugLines.h"

namespace Tamsel {

using engine::Vector2;

LinearSpline::LinearSpline(const std::vector<Vector2>& a_controlPoints) {
    m_nodes.resize(a_controlPoints.size());
    for (size_t i = 0; i < a_controlPoints.size(); ++i) {
        Node& n = m_nodes[i];
        n.pos = a_controlPoints[i];
        if (i + 1 < a_controlPoints.size()) {
            n.ofs = a_controlPoints[i + 1] - a_controlPoints[i];
            n.len = n.ofs.magnitude();
        }
        m_totalLength += n.len;
    }
}

Vector2 LinearSpline::GetPosByTime(float a_time) const {
    if (m_nodes.empty()) return Vector2::zero();
    if (a_time <= 0.0f) return m_nodes.front().pos;
    if (a_time >= 1.0f) return m_nodes.back().pos;
    // Time becomes a distance: with segments of length 3 and 1, time 0.5 gives 2, which lies 2/3
    // along the first segment.
    float d = m_totalLength * a_time;
    for (const Node& n : m_nodes) {
        // A segment of no length (one point, or a repeated point) is its start, not 0 / 0.
        if (d <= n.len) return n.len > 0.0f ? n.pos + n.ofs * (d / n.len) : n.pos;
        d -= n.len;
    }
    // Rounding in the subtractions can leave d just above the last length; the end point is the
    // answer then.
    return m_nodes.back().pos;
}

void LinearSpline::DebugDraw(Vector2 a_pos, engine::Color a_color) const {
    for (size_t i = 0; i + 1 < m_nodes.size(); ++i)
        DebugLines::DrawLine(m_nodes[i].pos + a_pos, m_nodes[i + 1].pos + a_pos, a_color);
}

}  // namespace Tamsel
