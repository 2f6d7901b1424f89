#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turn at b going a -> b -> c, relative to the edge lengths so that the test does not
// depend on the outline's size.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 e0 = b - a, e1 = c - b;
    float scale = e0.magnitude() * e1.magnitude();
    return scale > 0.0f ? Cross(e0, e1) / scale : 0.0f;
}

constexpr float kCollinear = 1e-5f;

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Inclusive of the edges: a reflex corner touching the ear's edge blocks it too.
    float d0 = Cross(b - a, p - a), d1 = Cross(c - b, p - b), d2 = Cross(a - c, p - c);
    return d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f;
}

}  // namespace

float PolygonDecomposition::SignedArea2(std::span<const Vector2> p) {
    double a = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a);
}

bool PolygonDecomposition::IsConvex(std::span<const Vector2> p) {
    size_t n = p.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < -kCollinear) return false;
    return true;
}

PolygonDecomposition::Polygon PolygonDecomposition::Clean(std::span<const Vector2> outline, float weld) {
    Polygon pts;
    pts.reserve(outline.size());
    const float weld2 = weld * weld;
    for (const Vector2& v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        if (!pts.empty() && (v - pts.back()).sqrMagnitude() <= weld2) continue;
        pts.push_back(v);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= weld2) pts.pop_back();
    // Drop collinear corners until none is left; each removal may expose another.
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            const Vector2& a = pts[(i + n - 1) % n];
            const Vector2& b = pts[i];
            const Vector2& c = pts[(i + 1) % n];
            // A spike (c back on a) is collinear too, and so is a corner welded onto a neighbour.
            if (std::fabs(Turn(a, b, c)) <= kCollinear || (c - a).sqrMagnitude() <= weld2) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
                --i;
            }
        }
    }
    if (pts.size() < 3) return {};
    float area2 = SignedArea2(pts);
    if (std::fabs(area2) <= weld2) return {};
    if (area2 < 0.0f) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool PolygonDecomposition::Decompose(std::span<const Vector2> outline, int maxVertices, float weld,
                                     std::vector<Polygon>& out) {
    Polygon pts = Clean(outline, weld);
    if (pts.empty()) return outline.empty();
    maxVertices = std::max(3, maxVertices);
    const int n = static_cast<int>(pts.size());
    if (n <= maxVertices && IsConvex(pts)) {
        out.push_back(std::move(pts));
        return true;
    }

    // Ear clipping over a ring of indices.
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto reflex = [&](int i) { return Cross(pts[i] - pts[prev[i]], pts[next[i]] - pts[i]) <= 0.0f; };
    auto isEar = [&](int i) {
        int a = prev[i], c = next[i];
        if (reflex(i)) return false;
        for (int j = next[c]; j != a; j = next[j]) {
            if (!reflex(j)) continue;
            const Vector2& p = pts[j];
            // A corner sitting exactly on an ear corner (a pinch) does not block it.
            if (p == pts[a] || p == pts[i] || p == pts[c]) continue;
            if (InTriangle(p, pts[a], pts[i], pts[c])) return false;
        }
        return true;
    };

    struct Piece {
        std::vector<int> idx;
        bool alive = true;
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<int, int>> diagonals;
    pieces.reserve(static_cast<size_t>(n));
    int remaining = n;
    int cursor = 0;
    int sinceLastEar = 0;
    bool complete = true;
    while (remaining > 3) {
        if (isEar(cursor)) {
            int a = prev[cursor], c = next[cursor];
            pieces.push_back({{a, cursor, c}});
            diagonals.emplace_back(a, c);
            next[a] = c;
            prev[c] = a;
            --remaining;
            cursor = c;
            sinceLastEar = 0;
        } else {
            cursor = next[cursor];
            if (++sinceLastEar > remaining) {
                // No ear anywhere: the rest of the outline crosses itself.
                complete = false;
                break;
            }
        }
    }
    if (complete) {
        int a = prev[cursor], c = next[cursor];
        if (Cross(pts[cursor] - pts[a], pts[c] - pts[cursor]) > 0.0f) pieces.push_back({{a, cursor, c}});
    }

    // Merge across each diagonal while the union stays convex and small enough.
    auto findEdge = [](const std::vector<int>& p, int u, int v) {
        for (size_t k = 0; k < p.size(); ++k)
            if (p[k] == u && p[(k + 1) % p.size()] == v) return static_cast<int>(k);
        return -1;
    };
    for (auto [u, v] : diagonals) {
        int pi = -1, qi = -1, pk = -1, qk = -1;
        for (int k = 0; k < static_cast<int>(pieces.size()) && (pi < 0 || qi < 0); ++k) {
            if (!pieces[k].alive) continue;
            if (pi < 0) {
                int e = findEdge(pieces[k].idx, u, v);
                if (e >= 0) {
                    pi = k;
                    pk = e;
                    continue;
                }
            }
            if (qi < 0) {
                int e = findEdge(pieces[k].idx, v, u);
                if (e >= 0) {
                    qi = k;
                    qk = e;
                }
            }
        }
        if (pi < 0 || qi < 0) continue;
        const auto& p = pieces[pi].idx;
        const auto& q = pieces[qi].idx;
        if (static_cast<int>(p.size() + q.size()) - 2 > maxVertices) continue;
        // p runs ... u v ...; walk it from v round to u, then q from u (exclusive) to v (exclusive).
        std::vector<int> merged;
        merged.reserve(p.size() + q.size() - 2);
        for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(pk + 1 + k) % p.size()]);
        for (size_t k = 1; k + 1 < q.size(); ++k) merged.push_back(q[(qk + 1 + k) % q.size()]);
        Polygon shape;
        shape.reserve(merged.size());
        for (int i : merged) shape.push_back(pts[i]);
        if (!IsConvex(shape)) continue;
        pieces[pi].idx = std::move(merged);
        pieces[qi].alive = false;
    }

    for (const Piece& piece : pieces) {
        if (!piece.alive) continue;
        Polygon shape;
        shape.reserve(piece.idx.size());
        for (int i : piece.idx) shape.push_back(pts[i]);
        out.push_back(std::move(shape));
    }
    return complete;
}

}  // namespace engine
