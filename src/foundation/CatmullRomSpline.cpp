/*
 * Builds a curve through the control points and reads it by distance along it. The constructor
 * stores the points and measures the segments; GetPosByTime scales its input to a length,
 * GetPosByLength finds the segment holding that length, and GetPosByTimeInNode evaluates the cubic
 * there.
 */
#include "foundation/CatmullRomSpline.h"

#include <string>

#include "engine/core/Errors.h"
#include "foundation/DebugLines.h"

namespace Tamsel {

using engine::Vector2;
using engine::Vector3;

CatmullRomSpline::CatmullRomSpline(const std::vector<Vector2>& a_controlPoints) {
    m_nodes.resize(a_controlPoints.size());
    for (size_t i = 0; i < a_controlPoints.size(); ++i) {
        m_nodes[i].pos = a_controlPoints[i];
        if (i + 1 < a_controlPoints.size()) m_nodes[i].ofs = a_controlPoints[i + 1] - a_controlPoints[i];
    }
    // A second pass, because measuring segment k reads nodes k - 1 to k + 2, whose positions must
    // already be set.
    for (int k = 0; k + 1 < static_cast<int>(m_nodes.size()); ++k) {
        float len = 0.0f;
        Vector2 prev = GetPosByTimeInNode(k, 0.0f);
        for (int i = 1; i <= LengthSamples; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(LengthSamples);
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            const Vector2 p = GetPosByTimeInNode(k, t);
            // Adds up straight chords, so the result approximates the curve's length from below.
            len += Vector2::Distance(prev, p);
            prev = p;
        }
        m_nodes[static_cast<size_t>(k)].len = len;
        m_totalLength += len;
    }
}

Vector2 CatmullRomSpline::GetPosByTime(float a_time) const {
    // Times below 0 or above 1 end up at the first or last point through the length checks.
    return GetPosByLength(m_totalLength * a_time);
}

Vector2 CatmullRomSpline::GetPosByLength(float a_length) const {
    // Must come first: front() and back() need at least one node.
    if (m_nodes.empty()) return Vector2::zero();
    if (a_length <= 0.0f) return m_nodes.front().pos;
    if (a_length >= m_totalLength) return m_nodes.back().pos;
    // With segments of length 4 and 6, a length of 7 leaves 3 after the first and evaluates the
    // second at 3 / 6 = 0.5.
    float d = a_length;
    for (int k = 0; k < static_cast<int>(m_nodes.size()); ++k) {
        const float len = m_nodes[static_cast<size_t>(k)].len;
        // A segment of no length (a repeated point) is its start, not 0 / 0.
        if (d <= len)
            return len > 0.0f ? GetPosByTimeInNode(k, d / len) : m_nodes[static_cast<size_t>(k)].pos;
        d -= len;
    }
    // Rounding in the subtractions can leave a small remainder past the last segment.
    return m_nodes.back().pos;
}

Vector2 CatmullRomSpline::GetPosByTimeInNode(int a_nodeIndex, float a_time) const {
    const Node* p1 = GetNodeSafe(a_nodeIndex);
    if (!p1)
        throw engine::IndexOutOfRangeException("spline node " + std::to_string(a_nodeIndex) + " of " +
                                               std::to_string(m_nodes.size()));
    const Node* p2 = GetNodeSafe(a_nodeIndex + 1);
    // The last node starts no segment, so it yields its own position whatever the time.
    if (!p2) return p1->pos;
    const Node* before = GetNodeSafe(a_nodeIndex - 1);
    const Node* after = GetNodeSafe(a_nodeIndex + 2);
    // Phantom points continue the curve straight on past either end.
    const Vector2 p0 = before ? before->pos : p1->pos * 2.0f - p2->pos;
    // With p1 at x = 1 and p2 at x = 3, a missing p3 lands at 3 * 2 - 1 = 5.
    const Vector2 p3 = after ? after->pos : p2->pos * 2.0f - p1->pos;
    return CatmullRom(a_time, Vector3(p0), Vector3(p1->pos), Vector3(p2->pos), Vector3(p3));
}

const CatmullRomSpline::Node* CatmullRomSpline::GetNodeSafe(int a_nodeIndex) const {
    if (a_nodeIndex < 0 || a_nodeIndex >= static_cast<int>(m_nodes.size())) return nullptr;
    return &m_nodes[static_cast<size_t>(a_nodeIndex)];
}

// At t = 0 the terms reduce to p1 and at t = 1 to p2, so neighbouring segments meet at their
// shared node.
Vector2 CatmullRomSpline::CatmullRom(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float t2 = t * t, t3 = t2 * t;
    const Vector3 r = 0.5f * (2.0f * p1) + 0.5f * (p2 - p0) * t +
                      0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                      0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3;
    return {r.x, r.y};
}

void CatmullRomSpline::DebugDraw(Vector2 a_pos, engine::Color a_color) const {
    // The negated comparison also returns on a NaN length.
    if (!DebugLines::enabled() || !(m_totalLength > 0.0f)) return;
    // One line per whole unit of length; counted in integers so a long curve still ends.
    const int most = static_cast<int>(DebugLines::MaxLines);
    // A length of 2.5 draws three lines; the last runs from 2 to the end point, since
    // GetPosByLength stops there.
    for (int d = 1; d <= most && static_cast<float>(d - 1) < m_totalLength; ++d) {
        const float to = static_cast<float>(d);
        DebugLines::DrawLine(GetPosByLength(to - 1.0f) + a_pos, GetPosByLength(to) + a_pos, a_color);
    }
}

}  // namespace Tamsel
